// A low-poly primitive drawn on its object: kind, dimensions, colour and how it is lit.
// Pure data for the renderer; it draws nothing itself and needs no GL.
#pragma once

#include "engine/core/Object.h"

namespace engine {

enum class ShapeKind { Box, RoundedBox, Sphere, Capsule, Cylinder, Quad };

enum class Shading { Flat, Soft };
ENGINE_ENUM_NAMES(ShapeKind, "Box", "RoundedBox", "Sphere", "Capsule", "Cylinder", "Quad")
ENGINE_ENUM_NAMES(Shading, "Flat", "Soft")

class Shape : public Component {
    ENGINE_COMPONENT(Shape)
public:
    ShapeKind kind = ShapeKind::Box;
    // Width, height and depth in the object's local units, before its scale. A sphere fits
    // this box, a capsule and a cylinder stand along Y, a quad lies in the XY plane facing -Z.
    Vec3 size = Vec3::one();
    float cornerRadius = 0.1f;  // rounded box only, clamped to half the smallest side
    Color color = Color::white();
    Shading shading = Shading::Flat;
    bool castsShadow = false;  // a soft blob on the floor below it
    bool facesCamera = false;  // turned to the camera every frame (sprites, emoji)

    void describe(FieldVisitor& f) override;
};

}  // namespace engine
