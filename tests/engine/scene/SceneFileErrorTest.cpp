// A bad scene file never half-loads and never throws: the load gives nullptr and one message
// that names the file, the object path and the field at fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/scene/SceneFileLoader.h"
#include "tests/engine/scene/SceneTestKit.h"
#include "tests/kit/OversizedJson.h"

using namespace scenetest;
using testkit::childChain;
using testkit::nestedLists;
using testkit::numberList;

namespace {

// The text is loaded under one fixed name, scenes/level.json, and fault is printed with a failed
// check to tell the rows apart.
struct BadFile {
    const char* fault;
    std::string text;
    std::vector<std::string> mentions;  // every one must appear in the message
};

// A scene with one seat at /Cabin/Seat whose Seat component has these extra members.
std::string seatWith(const std::string& fields) {
    return R"({"objects": [{"name": "Cabin", "children": [
        {"name": "Seat", "components": [{"type": "Seat", )" +
           fields + R"(}]}]}]})";
}

// The number rows sit past a limit: 3000000000 is above 2147483647, the largest signed 32-bit
// number, and 1e39 is above a float's 3.4e+38. The two child chains meet different limits. A child
// costs two levels of brackets, its list and its object, so 60 objects need about 121 levels,
// within the parser's 200, and are refused by the loader for passing 50 objects; the chain of
// 8,000 is stopped by the parser before the loader sees an object.
const std::vector<BadFile> kBadFiles = {
    {"malformed JSON", R"({"objects": [{"name": "A",, }]})", {"line 1, column 27", "syntax error"}},
    {"malformed JSON on a later line", "{\n  \"objects\": [\n    {\"name\": \"A\"\n  ]\n}", {"line 4"}},
    {"truncated file", R"({"objects": [{"name": "A")", {"line 1", "unexpected end of input"}},
    {"a document that is not an object", "[1, 2]", {"expected {\"objects\": [...]}"}},
    {"an unknown top-level key", R"({"objectz": []})", {"objectz", "unknown key"}},
    {"objects that are not a list", R"({"objects": {"name": "A"}})", {"objects", "expected a list"}},
    {"an object that is not an object", R"({"objects": [5]})", {"objects", "expected an object"}},
    {"an unknown object key",
     R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
     {"/A", "postion", "unknown field"}},
    {"a name of the wrong type", R"({"objects": [{"name": 5}]})", {"name", "expected a string, got 5"}},
    {"a name with a slash", R"({"objects": [{"name": "A/B"}]})", {"name", "A/B"}},
    {"a layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})", {"/A", "layer", "40"}},
    {"a position of two numbers",
     R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     {"/A", "position", "[x, y, z]"}},
    {"a scale that is a word", R"({"objects": [{"name": "A", "scale": "big"}]})", {"/A", "scale", "\"big\""}},
    {"children that are not a list", R"({"objects": [{"name": "A", "children": {}}]})", {"/A", "children"}},
    {"components that are not a list", R"({"objects": [{"name": "A", "components": {}}]})", {"/A", "components"}},
    {"a component without a type",
     R"({"objects": [{"name": "A", "components": [{"ticketId": 1}]}]})",
     {"/A", "components[0]", "\"type\""}},
    {"an unknown component type",
     R"({"objects": [{"name": "Cabin", "children": [{"name": "Seat", "components": [{"type": "Seet"}]}]}]})",
     {"/Cabin/Seat", "unknown component type", "Seet"}},
    {"an unknown field", seatWith(R"("tiketId": 3)"), {"/Cabin/Seat", "Seat.tiketId", "unknown field"}},
    {"an unknown field in a nested struct",
     seatWith(R"("trim": {"colour": [1, 1, 1]})"),
     {"/Cabin/Seat", "Seat.trim.colour", "unknown field"}},
    {"an unknown field in a list element", seatWith(R"("trims": [{}, {"wide": 1}])"), {"Seat.trims[1].wide"}},
    {"a word for a whole number",
     seatWith(R"("ticketId": "four")"),
     {"/Cabin/Seat", "Seat.ticketId", "whole number", "\"four\""}},
    {"a fraction for a whole number", seatWith(R"("ticketId": 4.5)"), {"Seat.ticketId", "whole number"}},
    {"a whole number beyond 32 bits", seatWith(R"("ticketId": 3000000000)"), {"Seat.ticketId", "32 bits"}},
    {"an enum by a name it does not have", seatWith(R"("side": "Aisle")"), {"Seat.side", "one of Left or Right"}},
    {"a word for a number", seatWith(R"("height": "tall")"), {"Seat.height", "a number"}},
    {"a number beyond a float", seatWith(R"("height": 1e39)"), {"Seat.height", "a number of at most 3.4e+38"}},
    {"a vector beyond a float", seatWith(R"("offset": [1, -1e300, 3])"), {"Seat.offset", "each at most 3.4e+38"}},
    {"a position far beyond the cabin",
     R"({"objects": [{"name": "Cabin", "position": [0, 0, 20000]}]})",
     {"/Cabin", "position: must lie between -10000 and 10000, is [0, 0, 20000]"}},
    {"a rotation of more turns than a float counts",
     R"({"objects": [{"name": "Cabin", "rotation": [0, 2147483647, 0]}]})",
     {"/Cabin", "rotation: must lie between -36000 and 36000"}},
    {"a number for a flag", seatWith(R"("window": 1)"), {"Seat.window", "true or false"}},
    {"a number for a string", seatWith(R"("label": 3)"), {"Seat.label", "a string"}},
    {"a short pair", seatWith(R"("marker": [1])"), {"Seat.marker", "[x, y]"}},
    {"a word inside a vector", seatWith(R"("offset": [1, 2, "3"])"), {"Seat.offset", "[x, y, z]"}},
    {"a colour of two numbers", seatWith(R"("color": [1, 0])"), {"Seat.color", "[r, g, b]"}},
    {"a list that is not a list", seatWith(R"("rows": 3)"), {"Seat.rows", "a list"}},
    {"a wrong element in a list", seatWith(R"("rows": [1, "x"])"), {"Seat.rows[1]", "whole number"}},
    {"a struct that is not an object", seatWith(R"("trim": 1)"), {"Seat.trim", "an object of fields"}},
    {"a wrong type inside a struct", seatWith(R"("trim": {"width": "thin"})"), {"Seat.trim.width", "a number"}},
    {"a reference without a path", seatWith(R"("cushion": "Cushion")"), {"Seat.cushion", "object path"}},
    {"a dangling reference",
     seatWith(R"("cushion": "/Cabin/Nowhere")"),
     {"/Cabin/Seat", "Seat.cushion", "no object at", "/Cabin/Nowhere"}},
    {"a dangling reference in a list",
     seatWith(R"("neighbours": ["/Cabin", "/Gone"])"),
     {"Seat.neighbours[1]", "/Gone"}},
    {"a reference to an object lacking the component",
     seatWith(R"("next": "/Cabin")"),
     {"/Cabin/Seat", "Seat.next", "\"/Cabin\" has no Seat"}},
    {"a template name that is not a string", seatWith(R"("emoji": 5)"), {"Seat.emoji", "template name"}},
    {"a template that does not exist", seatWith(R"("emoji": "nosuch")"), {"Seat.emoji", "nosuch", "cannot be read"}},
    {"a template name that leaves the asset folder",
     seatWith(R"("emoji": "../../etc/passwd")"),
     {"Seat.emoji", "leaves the asset folder"}},
    {"a child chain 8,000 deep",
     R"({"objects": [)" + childChain(8000) + "]}",
     {"line 1, column", "nest deeper than 200 levels"}},
    {"a child chain deeper than objects may nest",
     R"({"objects": [)" + childChain(60) + "]}",
     {"/A/A/A", "children", "objects nest deeper than 50 levels"}},
    {"a field holding lists 48,000 deep",
     seatWith(R"("rows": )" + nestedLists(48000)),
     {"line 2, column 259", "nest deeper than 200 levels"}},
    {"a long list for a number",
     seatWith(R"("height": )" + numberList(100000)),
     {"/Cabin/Seat", "Seat.height", "got [0, 1, 2, 3"}},
    {"a long text for a whole number",
     seatWith(R"("ticketId": ")" + std::string(100000, 'x') + "\""),
     {"/Cabin/Seat", "Seat.ticketId", "got \"xxxx"}},
};

// Adds nothing to SceneFilesTest; a class of its own gives these tests their suite name.
class SceneFileErrorTest : public SceneFilesTest {};

}  // namespace

TEST_F(SceneFileErrorTest, EveryKindOfMistakeFailsTheLoadWithAMessageNamingFileObjectAndField) {
    // One loader takes the whole table in turn, so a failed load must not leave anything behind
    // that changes the result of the next.
    SceneFileLoader loader(templates);
    for (const BadFile& bad : kBadFiles) {
        // New for each row, so a message left by an earlier row cannot satisfy the checks of this
        // one.
        std::string error;
        std::unique_ptr<Scene> scene;
        // The macro wraps its statement in a block, so scene is declared outside it to be checked
        // afterwards. An exception would be reported with the row's fault, and the loop would go
        // on to the next row.
        EXPECT_NO_THROW(scene = loader.loadText(bad.text, "scenes/level.json", "level", 1, error)) << bad.fault;
        EXPECT_FALSE(scene) << bad.fault;
        // The file name must open the message and not merely occur in it; rfind from position 0
        // matches there or nowhere.
        EXPECT_EQ(error.rfind("scenes/level.json: ", 0), 0u) << bad.fault << ": " << error;
        expectMessage(error, bad.mentions, bad.fault);
        // A message shows a part of a bad value, never the whole of a large one.
        EXPECT_LT(error.size(), 400u) << bad.fault;
    }
}

TEST_F(SceneFileErrorTest, AFileThatIsMissingOrOutsideTheAssetFolderIsAClearError) {
    SceneFileLoader loader(templates);
    std::string error;
    // A path within the asset folder that has no file is reported as unreadable, under its own
    // name; the second path climbs out with two dots and gets a different message.
    EXPECT_FALSE(loader.loadFile("scenes/absent.json", "absent", 1, error));
    EXPECT_NE(error.find("scenes/absent.json: cannot be read"), std::string::npos) << error;
    // Emptied so that the second check looks at the second load's message alone.
    error.clear();
    EXPECT_FALSE(loader.loadFile("../outside.json", "outside", 1, error));
    EXPECT_NE(error.find("leaves the asset folder"), std::string::npos) << error;
}

// Where the loader can read on past a mistake (another field, component, object or set key), it
// does, so one load lists every one, a line each, in file order.
TEST_F(SceneFileErrorTest, EveryMistakeOfAFileIsListedALineEach) {
    // The template has a Seat on its root object and no children. In the file below, Seat.label
    // therefore finds its field and fails on the type of the value, while the Wheel path fails
    // because there is no such child.
    assets.write("templates/trolley.json", R"({"name": "Trolley", "components": [{"type": "Seat"}]})");
    // Some mistakes stand in front of others to show that reading goes on: Cabin's bad layer does
    // not keep its children from being read, and the unknown Sofa component does not keep the Seat
    // after it from being checked.
    std::string error = loadError(R"({"objects": [
        {"name": "Cabin", "layer": 40, "children": [
            {"name": "Seat", "components": [{"type": "Seat", "ticketId": "four", "window": 1, "tiketId": 3}]},
            {"name": "Sofa", "components": [{"type": "Sofa"}, {"type": "Seat", "trims": [{"wide": 1}, {"wide": 2}]}]}]},
        {"instance": "trolley", "position": [1, 2], "set": {"Seat.label": 5, "Wheel/Seat.height": 1}},
        {"name": "Galley", "components": {}}
    ]})",
                                  "scenes/level.json");
    // The order is part of the check. For the instance, position comes first, then the set key
    // whose child is not there, then the set value of the wrong type, although Seat.label is
    // written before the Wheel key. An entry may stop short of the full line, as it is compared
    // with the line's beginning.
    const std::vector<std::string> expected = {
        "scenes/level.json: /Cabin: layer: expected a layer",
        "scenes/level.json: /Cabin/Seat: Seat.ticketId: expected a whole number, got \"four\"",
        "scenes/level.json: /Cabin/Seat: Seat.window: expected true or false, got 1",
        "scenes/level.json: /Cabin/Seat: Seat.tiketId: unknown field",
        "scenes/level.json: /Cabin/Sofa: unknown component type \"Sofa\"",
        "scenes/level.json: /Cabin/Sofa: Seat.trims[0].wide: unknown field",  // a list: its first bad element
        "scenes/level.json: /Trolley: position: expected [x, y, z], got [1, 2]",
        "scenes/level.json: /Trolley: set \"Wheel/Seat.height\": the instance has no child \"Wheel\"",
        "scenes/level.json: /Trolley: Seat.label: expected a string, got 5",
        "scenes/level.json: /Galley: components: expected a list [...], got {}",
    };
    std::vector<std::string> lines;
    // Splits the message at its line breaks. On the last line find gives npos, which min turns
    // into the length of the text, and end + 1 then ends the loop: for "ab", a break and "cd", at
    // goes 0, 3, 6 against a length of 5. A break at the very end would add no empty line.
    for (std::size_t at = 0; at < error.size();) {
        std::size_t end = std::min(error.find('\n', at), error.size());
        lines.push_back(error.substr(at, end - at));
        at = end + 1;
    }
    // Ends the test on a wrong count, because the loop below indexes lines by the positions of
    // expected and would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), expected.size()) << error;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << "line " << i << ": " << lines[i];
}

TEST_F(SceneFileErrorTest, AFileOfManyMistakesListsTheFirstTwentyAndCountsTheRest) {
    std::string objects;
    // Each object makes one mistake, its scale, so thirty objects make thirty mistakes; that they
    // share the name A does not count as one. The comma goes in front of every object but the
    // first, to keep the list valid JSON.
    for (int i = 0; i < 30; ++i) objects += std::string(i ? ", " : "") + R"({"name": "A", "scale": "big"})";
    std::string error = loadError(R"({"objects": [)" + objects + "]}", "scenes/level.json");
    // Twenty breaks mean 21 lines: the first 20 mistakes and the closing count, which has no break
    // after it. That count is the remainder, 30 - 20 = 10.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 20) << error;
    EXPECT_NE(error.find("\n... and 10 more mistakes"), std::string::npos) << error;
}
