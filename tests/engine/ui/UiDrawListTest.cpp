// What the renderer is handed: every visible image and text, canvases by sort order, each
// canvas back to front, with screen rectangles and sizes in screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// Builds small scenes and checks the list that collectDrawItems fills for the renderer. This
// helper turns each item into its object's name plus "image" or "text", depending on whether the
// item's image is set, so the drawing order can be compared as a list of words. The second test
// looks at the items themselves, for their rectangles and for the conversion of lengths to pixels.
std::vector<std::string> describe(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const UiDrawItem& item : items) out.push_back(item.object->name() + (item.image ? " image" : " text"));
    return out;
}

}  // namespace

TEST(UiDrawListTest, ItemsComeCanvasByCanvasInSortOrderAndBackToFrontWithinEach) {
    UiTestScene ui;
    // Made before the HUD but with the higher sort order, so a list in order of creation would
    // come out wrong.
    Object& popup = ui.canvas("Popup", 5);
    Object& hud = ui.canvas("HUD", 0);
    ui.box(popup, "Panel", 0, 0, 100, 100).addComponent<Image>();
    Object& button = ui.box(hud, "Button", 0, 0, 100, 100);
    button.addComponent<Image>();
    // An Image and a Text on the same object give two items, the image first so that the text is
    // drawn over it; children such as Shine follow both.
    button.addComponent<Text>().setText("GO");
    ui.box(button, "Shine", 0, 0, 10, 10).addComponent<Image>();
    ui.box(hud, "Hidden", 0, 0, 10, 10).addComponent<Image>();
    hud.findChild("Hidden")->setActive(false);
    // Here the component is disabled on an active object, while Hidden above is an inactive object
    // with an enabled component; neither may appear.
    ui.box(hud, "Off", 0, 0, 10, 10).addComponent<Image>().setEnabled(false);
    // A canvas inside another draws in its own turn, not with its parent.
    Object& nested = ui.box(hud, "Nested", 0, 0, 10, 10);
    // With 9 against the popup's 5, Toast is drawn after Panel, although its canvas sits inside
    // the HUD and ahead of Last.
    nested.addComponent<Canvas>().sortOrder = 9;
    ui.box(nested, "Toast", 0, 0, 10, 10).addComponent<Image>();
    ui.box(hud, "Last", 0, 0, 10, 10).addComponent<Image>();

    std::vector<UiDrawItem> items;
    UiSystem::of(ui.world).collectDrawItems(items);
    EXPECT_EQ(describe(items), (std::vector<std::string>{"Button image", "Button text", "Shine image", "Last image",
                                                         "Panel image", "Toast image"}));
}

TEST(UiDrawListTest, ItemsCarryScreenRectanglesAndLengthsInScreenPixels) {
    UiTestScene ui(540, 960);
    Object& badge = ui.box(ui.canvas(), "Badge", 100, 200, 300, 120);
    auto& image = badge.addComponent<Image>();
    image.cornerRadius = 24;
    image.color = {0, 1, 0, 1};
    auto& text = badge.addComponent<Text>();
    text.fontSize = 60;
    badge.transform().setLocalScale({2, 2, 1});

    std::vector<UiDrawItem> items;
    UiSystem::of(ui.world).collectDrawItems(items);
    // Stops the test here if the count is wrong, since the lines below index both items.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].image, &image);
    EXPECT_EQ(items[0].rect, (Rect{50, 100, 300, 120}));  // half scale, doubled about the corner
    // The canvas scale of 0.5 and the local scale of 2 cancel out: 24 x 0.5 x 2 is 24 again, and
    // the font size of 60 comes through the same way.
    EXPECT_FLOAT_EQ(items[0].toPixels(image.cornerRadius), 24);
    EXPECT_EQ(items[0].image->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(items[1].text, &text);
    EXPECT_FLOAT_EQ(items[1].toPixels(text.fontSize), 60);
}
