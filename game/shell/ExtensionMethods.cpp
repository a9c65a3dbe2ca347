// Position helpers of ExtensionMethods: set one axis of a world position, keep the others.
#include "game/shell/ExtensionMethods.h"

engine::Vec3 ExtensionMethods::ChangeX(engine::Transform& trans, float x) {
    engine::Vec3 p = trans.position();
    p.x = x;
    trans.setPosition(p);
    return p;
}

engine::Vec3 ExtensionMethods::ChangeY(engine::Transform& trans, float y) {
    engine::Vec3 p = trans.position();
    p.y = y;
    trans.setPosition(p);
    return p;
}

engine::Vec3 ExtensionMethods::ChangeZ(engine::Transform& trans, float z) {
    engine::Vec3 p = trans.position();
    p.z = z;
    trans.setPosition(p);
    return p;
}
