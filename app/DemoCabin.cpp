// The demo cabin: the camera stands at the front of the aisle looking down it, the seats
// face the camera, as a phone held upright would show the cabin.
#include "app/DemoCabin.h"

#include <string>

#include "engine/look/Light.h"
#include "engine/look/Outline.h"
#include "engine/look/ParticleBurst.h"
#include "engine/look/Shape.h"
#include "engine/look/WorldText.h"
#include "engine/view/Camera.h"

namespace demo {

using engine::Color;
using engine::Object;
using engine::ShapeKind;
using engine::Vec3;

namespace {

// Builds a cabin from plain shapes in one Scene: the camera and light are made first, then one
// Cabin object under which the shell, 28 seats, two people and a sign hang, and last the confetti.
// part() makes the shapes, and callers adjust the returned object where its defaults do not fit.
// Positions are local to the parent, with y up, the rows running along +z and the camera looking
// from the -z end, so whatever should face the camera sits at a smaller z.
constexpr Color kCream{0.98f, 0.95f, 0.88f, 1};
constexpr Color kCeiling{1.0f, 0.98f, 0.94f, 1};
constexpr Color kBin{0.95f, 0.92f, 0.85f, 1};
constexpr Color kCarpet{0.74f, 0.78f, 0.86f, 1};
constexpr Color kAisle{0.6f, 0.63f, 0.69f, 1};
constexpr Color kSeat{0.2f, 0.45f, 0.9f, 1};
constexpr Color kHeadrest{0.45f, 0.68f, 1.0f, 1};
constexpr Color kArmrest{0.72f, 0.74f, 0.8f, 1};
constexpr Color kWindow{0.58f, 0.82f, 1.0f, 1};
constexpr Color kSkin{1.0f, 0.8f, 0.64f, 1};
constexpr Color kFace{0.2f, 0.16f, 0.18f, 1};

// Changing the count resizes the shell and adds windows, bins and seats to match, but the sign's
// text "Rows 1-7" and its place are fixed.
constexpr int kRows = 7;
constexpr float kRowPitch = 1.0f;
constexpr float kSeatX[4] = {-1.42f, -0.82f, 0.82f, 1.42f};

// at is relative to parent. Each kind gets the same corner radius, and shadows are off unless
// asked for; only seat cushions and bodies ask.
Object& part(Object& parent, const std::string& name, ShapeKind kind, Vec3 size, Color color, Vec3 at,
             bool castsShadow = false) {
    Object& o = parent.addChild(Object::create(name));
    o.transform().setLocalPosition(at);
    auto& s = o.addComponent<engine::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = color;
    s.castsShadow = castsShadow;
    s.cornerRadius = 0.08f;
    return o;
}

void buildShell(Object& cabin) {
    // With 7 rows length is 13 and middle 4.5, so the shell runs from z = -2 to z = 11, two units
    // before the first row at 0 and five beyond the last at 6.
    float length = kRows * kRowPitch + 6;
    float middle = length / 2 - 2;
    part(cabin, "Floor", ShapeKind::Box, {3.9f, 0.1f, length}, kCarpet, {0, -0.05f, middle});
    // The aisle runner stands a millimetre proud of the carpet, below where shadows lie.
    part(cabin, "Aisle", ShapeKind::Box, {0.8f, 0.1f, length}, kAisle, {0, -0.049f, middle});
    part(cabin, "Ceiling", ShapeKind::Box, {3.9f, 0.1f, length}, kCeiling, {0, 2.55f, middle});
    part(cabin, "CeilingLight", ShapeKind::RoundedBox, {0.5f, 0.04f, length}, Color::white(), {0, 2.5f, middle});
    for (float side : {-1.0f, 1.0f}) {
        std::string name = side < 0 ? "Left" : "Right";
        part(cabin, name + "Wall", ShapeKind::Box, {0.1f, 2.6f, length}, kCream, {side * 1.95f, 1.25f, middle});
        for (int row = 0; row < kRows; ++row) {
            Object& window = part(cabin, name + "Window" + std::to_string(row), ShapeKind::RoundedBox,
                                  {0.06f, 0.42f, 0.3f}, kWindow, {side * 1.9f, 1.3f, row * kRowPitch + 0.1f});
            window.getComponent<engine::Shape>()->cornerRadius = 0.14f;
        }
        // One bin spans two rows and the division rounds up, so 7 rows get 4 bins, centred at z =
        // 0.5, 2.5, 4.5 and 6.5. At 1.9 long they leave gaps of 0.1.
        for (int bin = 0; bin < (kRows + 1) / 2; ++bin)
            part(cabin, name + "Bin" + std::to_string(bin), ShapeKind::RoundedBox, {0.85f, 0.5f, 1.9f}, kBin,
                 {side * 1.45f, 2.15f, bin * 2 * kRowPitch + 0.5f});
    }
}

Object& seat(Object& cabin, int row, int column) {
    const char letters[] = "ABCD";
    Object& s = cabin.addChild(Object::create("Seat" + std::to_string(row + 1) + letters[column]));
    s.transform().setLocalPosition({kSeatX[column], 0, row * kRowPitch});
    part(s, "Cushion", ShapeKind::RoundedBox, {0.54f, 0.18f, 0.5f}, kSeat, {0, 0.45f, -0.02f}, true);
    part(s, "Back", ShapeKind::RoundedBox, {0.54f, 0.8f, 0.14f}, kSeat, {0, 0.88f, 0.24f});
    part(s, "Headrest", ShapeKind::RoundedBox, {0.44f, 0.2f, 0.16f}, kHeadrest, {0, 1.22f, 0.22f});
    part(s, "Leg", ShapeKind::Box, {0.08f, 0.36f, 0.08f}, kArmrest, {0, 0.18f, 0});
    // Armrests stand on the outer sides of each pair: A and C take the -x side, B and D the +x
    // side. That puts them by the wall or the aisle, as the paired seats are only 0.06 apart.
    float armX = column % 2 == 0 ? -0.29f : 0.29f;
    part(s, "Armrest", ShapeKind::RoundedBox, {0.07f, 0.08f, 0.46f}, kArmrest, {armX, 0.62f, 0.0f});
    return s;
}

void person(Object& cabin, const std::string& name, Vec3 at, Color shirt, bool seated) {
    Object& p = cabin.addChild(Object::create(name));
    p.transform().setLocalPosition(at);
    float bodyHeight = seated ? 0.7f : 0.95f;
    float bodyY = seated ? 0.78f : 0.6f;
    auto& body = part(p, "Body", ShapeKind::Capsule, {0.42f, bodyHeight, 0.34f}, shirt, {0, bodyY, 0}, true);
    body.getComponent<engine::Shape>()->shading = engine::Shading::Soft;
    // The head's centre sits 0.2 above the top of the body: 0.78 + 0.35 + 0.2 = 1.33 seated, 0.6 +
    // 0.475 + 0.2 = 1.275 standing.
    float headY = bodyY + bodyHeight / 2 + 0.2f;
    Object& head = part(p, "Head", ShapeKind::Sphere, {0.36f, 0.36f, 0.36f}, kSkin, {0, headY, 0});
    head.getComponent<engine::Shape>()->shading = engine::Shading::Soft;
    for (float side : {-1.0f, 1.0f}) {
        // Face parts hang from the head, so they follow it in either pose; negative z puts them on
        // the side towards the camera.
        part(head, side < 0 ? "LeftEye" : "RightEye", ShapeKind::Sphere, {0.05f, 0.065f, 0.04f}, kFace,
             {side * 0.07f, 0.03f, -0.165f});
        part(head, side < 0 ? "LeftCheek" : "RightCheek", ShapeKind::Sphere, {0.06f, 0.035f, 0.02f},
             {1.0f, 0.6f, 0.6f, 1}, {side * 0.11f, -0.04f, -0.16f});
        Object& hand = part(p, side < 0 ? "LeftHand" : "RightHand", ShapeKind::Sphere, {0.12f, 0.12f, 0.12f}, kSkin,
                            {side * 0.27f, bodyY - 0.05f, -0.08f});
        hand.getComponent<engine::Shape>()->shading = engine::Shading::Soft;
    }
    part(head, "Smile", ShapeKind::RoundedBox, {0.1f, 0.025f, 0.02f}, kFace, {0, -0.06f, -0.172f});
    part(head, "Hair", ShapeKind::Sphere, {0.38f, 0.2f, 0.38f}, {0.36f, 0.22f, 0.14f, 1}, {0, 0.12f, 0.02f});
}

void sign(Object& cabin) {
    Object& board = part(cabin, "RowSign", ShapeKind::RoundedBox, {1.1f, 0.34f, 0.05f}, Color::white(),
                         {0, 2.1f, 3.0f});
    board.getComponent<engine::Shape>()->cornerRadius = 0.12f;
    Object& label = board.addChild(Object::create("Label"));
    // The board is 0.05 deep, so its front is at -0.025; the text lies 0.005 before it and is not
    // buried in the board.
    label.transform().setLocalPosition({0, 0, -0.03f});
    auto& text = label.addComponent<engine::WorldText>();
    text.size = 0.24f;
    text.color = {0.16f, 0.32f, 0.7f, 1};
    text.setText("Rows 1-7");
}

}  // namespace

void buildCabin(engine::Scene& scene) {
    Object& cameraObject = scene.createObject("MainCamera");
    cameraObject.transform().setPosition({0, 2.25f, -2.4f});
    cameraObject.transform().lookAt({0, 0.2f, 4.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 62;
    camera.background = kCeiling;

    Object& lightObject = scene.createObject("Light");
    // No position is set, so from the default place the target acts as a direction: down, a little
    // to +x and away from the camera.
    lightObject.transform().lookAt(Vec3{0.35f, -1.0f, 0.6f});
    lightObject.addComponent<engine::Light>();

    Object& cabin = scene.createObject("Cabin");
    buildShell(cabin);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < 4; ++column) {
            Object& s = seat(cabin, row, column);
            if (row == 2 && column == 2) s.addComponent<engine::Outline>();
        }
    person(cabin, "Attendant", {0.05f, 0, 0.9f}, {0.22f, 0.3f, 0.55f, 1}, false);
    // Same x as column B, and 0.05 nearer the camera than the second row, which seats the figure
    // in 2B.
    person(cabin, "Passenger", {kSeatX[1], 0, 1 * kRowPitch - 0.05f}, {1.0f, 0.55f, 0.3f, 1}, true);
    sign(cabin);

    Object& confetti = scene.createObject("Confetti");
    confetti.transform().setPosition({0, 1.0f, 2.2f});
    confetti.addComponent<engine::ParticleBurst>();
}

}  // namespace demo
