// Reading JSON data files: every document the JSON library reads comes out the same, kinds of
// number included; every text it refuses is refused with the line and column of the mistake; and
// values are shown in messages as a file writes them, cut short.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/JsonText.h"

using engine::JsonText;
using engine::JsonValue;
using nlohmann::json;

namespace {

using Kind = JsonValue::Kind;

// Turns the library's type tag into our Kind. The tag depends on how the value was made: read from
// text, 5 is unsigned and -5 signed (-0 too, for its minus sign), while a C++ int put into a json
// is signed whatever its value. Null takes the default branch.
Kind kindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::boolean: return Kind::Boolean;
        case json::value_t::number_unsigned: return Kind::Unsigned;
        case json::value_t::number_integer: return Kind::Signed;
        case json::value_t::number_float: return Kind::Fraction;
        case json::value_t::string: return Kind::Text;
        case json::value_t::array: return Kind::List;
        case json::value_t::object: return Kind::Object;
        default: return Kind::Null;
    }
}

// Equal values of the same kinds all the way down (5 and 5.0 are equal to the library, not here),
// the members of objects in the library's order.
bool sameDocument(const JsonValue& ours, const json& theirs) {
    // Kinds are compared first because the library's get converts between kinds of number: 5.0
    // fetched as a whole number gives 5 and would pass as equal. It also means the getters below
    // are called on a value of their own kind.
    if (ours.kind() != kindOf(theirs)) return false;
    switch (ours.kind()) {
        case Kind::Null: return true;
        case Kind::Boolean: return ours.boolean() == theirs.get<bool>();
        case Kind::Unsigned: return ours.unsignedWhole() == theirs.get<std::uint64_t>();
        case Kind::Signed: return ours.signedWhole() == theirs.get<std::int64_t>();
        // Compared exactly, with no tolerance: both readers must round a decimal such as 0.1 or
        // 5e-324 to the same double.
        case Kind::Fraction: return ours.number() == theirs.get<double>();
        case Kind::Text: return ours.text() == theirs.get<std::string>();
        case Kind::List:
            if (ours.size() != theirs.size()) return false;
            for (std::size_t i = 0; i < ours.size(); ++i)
                if (!sameDocument(ours[i], theirs[i])) return false;
            return true;
        case Kind::Object: {
            // Equal sizes keep the iterator, which moves in step with our members, from running
            // past the library's last one. The library's default object is a sorted map, so the
            // walk also fails when our members are out of key order: {"zeta": 1, "alpha": 2} must
            // give alpha first.
            if (ours.size() != theirs.size()) return false;
            auto it = theirs.begin();
            for (const JsonValue::Member& member : ours.members()) {
                if (member.key != it.key() || !sameDocument(member.value, *it)) return false;
                ++it;
            }
            return true;
        }
    }
    return false;
}

// The library's value as ours, for the cases written with its literals.
JsonValue ours(const json& value) {
    // Builds the value kind by kind, calling itself for elements and members, without going
    // through JsonText::parse, so brief can be tested apart from the reader. A literal 5 arrives
    // here as a signed number, whereas parse reads the text 5 as an unsigned one.
    switch (kindOf(value)) {
        case Kind::Null: return JsonValue();
        case Kind::Boolean: return JsonValue(value.get<bool>());
        case Kind::Unsigned: return JsonValue(value.get<std::uint64_t>());
        case Kind::Signed: return JsonValue(value.get<std::int64_t>());
        case Kind::Fraction: return JsonValue(value.get<double>());
        case Kind::Text: return JsonValue(value.get<std::string>());
        case Kind::List: {
            // Starting from an empty list and not from a null keeps an array without elements a
            // list; the same holds for the empty object below.
            JsonValue list = JsonValue::emptyList();
            for (const json& element : value) list.append() = ours(element);
            return list;
        }
        case Kind::Object: {
            JsonValue object = JsonValue::emptyObject();
            // member() gives the place for a key, making it if it is not there, and the converted
            // value is assigned to it.
            for (auto it = value.begin(); it != value.end(); ++it) object.member(it.key()) = ours(*it);
            return object;
        }
    }
    return JsonValue();
}

// nested(3) is [[[]]], three levels with the innermost list empty. With a limit of n levels, the
// first bracket too many stands at column n + 1.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(JsonTextTest, ReadsEveryDocumentAsTheJsonLibraryDoes) {
    const char* documents[] = {
        "{}",
        "[]",
        " \n\t{ \"a\" : [ 1 , { } , [ ] ] }\r\n",
        "true",
        "false",
        "null",
        "\"\"",
        // Whole numbers stay whole: positive ones unsigned, negative ones signed, fractions beyond 64 bits.
        "[0, -0, 5, -5, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[1.5, -1e-3, 2E+10, 1.0, 0.1, 1e308, 5e-324, 123456789012345678901234567890]",
        R"(["\u00e9", "\ud83d\ude00", "\"\\\/\b\f\n\r\t", "\u0000x"])",
        "[\"\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC\xF4\x8F\xBF\xBF\"]",
        // One key in several objects.
        R"({"a": 1, "b": {"a": null, "b": [{"a": 2}]}})",
        // Members in key order, as the library walks them (readers and messages meet them so).
        R"({"zeta": 1, "alpha": 2, "Beta": 3, "alp": 4, "": 5})",
        "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
    };
    for (const char* text : documents) {
        JsonValue read;
        std::string error;
        // A failed read ends the whole test, since there is no value worth comparing; a mismatch
        // on the next line is noted and the loop goes on.
        ASSERT_TRUE(JsonText::parse(text, read, error)) << text << ": " << error;
        EXPECT_TRUE(sameDocument(read, json::parse(text))) << text << " read as " << JsonText::brief(read);
    }
    JsonValue deepest;
    std::string error;
    // The limit itself is still accepted: 200 nested lists pass here, and 201 are refused in the
    // next test.
    EXPECT_TRUE(JsonText::parse(nested(JsonText::kMaxNesting), deepest, error)) << error;
}

TEST(JsonTextTest, RefusesWhatTheJsonLibraryRefusesNamingLineAndColumn) {
    // The message must begin with place, a colon and a space; says may stand anywhere in it, so a
    // row can quote just the part that matters.
    struct Bad {
        std::string text;
        std::string place;
        std::string says;
    };
    // Columns count from 1, and the place depends on the mistake. A string that never closes is
    // reported one past its last character: the four characters of "abc give column 5. A wrong or
    // cut word and an overflowing number are reported at their start, so [tru] gives column 2, but
    // a malformed number where a digit was needed: [1.] gives column 4. In the last row the object
    // is level 1, so the 200th bracket after its five characters is level 201, at column 5 + 200 =
    // 205.
    const Bad bad[] = {
        {"", "line 1, column 1", "syntax error: unexpected end of input; expected a value"},
        {"  \n ", "line 2, column 2", "unexpected end of input"},
        {R"({"objects": [{"name": "A",, }]})", "line 1, column 27", "syntax error: unexpected ','; expected a key"},
        {R"({"objects": [{"name": "A")", "line 1, column 26", "unexpected end of input; expected ',' or '}'"},
        {"{\n  \"objects\": [\n    {\"name\": \"A\"\n  ]\n}", "line 4, column 3", "expected ',' or '}'"},
        {"[1 2]", "line 1, column 4", "expected ',' or ']'"},
        {"[1,]", "line 1, column 4", "unexpected ']'; expected a value"},
        {R"({"a" 1})", "line 1, column 6", "expected ':'"},
        {"{1: 2}", "line 1, column 2", "expected a key in quotes"},
        {"[1]\n\n  x", "line 3, column 3", "unexpected 'x'; expected end of input"},
        {"01", "line 1, column 2", "expected end of input"},
        {"[1.]", "line 1, column 4", "invalid number"},
        {"[1e]", "line 1, column 4", "invalid number"},
        {"[-]", "line 1, column 2", "unexpected '-'"},
        {"[+1]", "line 1, column 2", "unexpected '+'"},
        {"[.5]", "line 1, column 2", "unexpected '.'"},
        {"1e400", "line 1, column 1", "number overflow"},
        {"[tru]", "line 1, column 2", "expected a value"},
        {"[nul", "line 1, column 2", "expected a value"},
        {"[NaN]", "line 1, column 2", "expected a value"},
        {"\"a\nb\"", "line 1, column 3", "control character"},
        {"\"abc", "line 1, column 5", "unexpected end of input"},
        {R"("\x")", "line 1, column 2", "unknown escape"},
        {R"("\u12G4")", "line 1, column 2", "four hex digits"},
        {R"("\ud800")", "line 1, column 2", "surrogate"},
        {R"("\udc00")", "line 1, column 2", "surrogate"},
        {"\"\xC3\"", "line 1, column 2", "ill-formed UTF-8"},
        {"\"\xC0\x80\"", "line 1, column 2", "ill-formed UTF-8"},
        {"\"\xED\xA0\x80\"", "line 1, column 2", "ill-formed UTF-8"},
        {"\"\xF4\x90\x80\x80\"", "line 1, column 2", "ill-formed UTF-8"},
        {"\"ab\xFF\"", "line 1, column 4", "ill-formed UTF-8"},
        {nested(JsonText::kMaxNesting + 1), "line 1, column 201", "nest deeper than 200 levels"},
        {"{\"a\":" + nested(JsonText::kMaxNesting), "line 1, column 205", "nest deeper than 200 levels"},
    };
    for (const Bad& b : bad) {
        // Starts as true so that the null check below proves parse cleared it; a value that began
        // as null would pass even if parse left it alone.
        JsonValue read(true);
        std::string error;
        EXPECT_FALSE(JsonText::parse(b.text, read, error)) << b.text;
        EXPECT_TRUE(read.isNull()) << b.text;
        // rfind from position 0 matches at the very start or not at all, so this asks whether the
        // message begins with the place.
        EXPECT_EQ(error.rfind(b.place + ": ", 0), 0u) << b.text << " -> " << error;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << " -> " << error;
        // The nesting limit is JsonText's own: the library reads 201 nested lists without
        // complaint, so these rows are not put to it.
        if (b.says.find("nest deeper") == std::string::npos) {
            EXPECT_FALSE(json::accept(b.text)) << b.text;
        }
    }
}

TEST(JsonTextTest, RefusesAKeyGivenTwiceInOneObjectNamingBothPlaces) {
    // Here says is the whole message, compared for equality, so the wording and both places are
    // fixed.
    struct Twice {
        std::string text;
        std::string says;
    };
    // Both places are where the key's opening quote stands. In the first row the brace is column
    // 1, the first "a" starts at 2, and the second, after the value 1, a comma and a space, at 10.
    const Twice twice[] = {
        {R"({"a": 1, "a": [2]})",
         R"(line 1, column 10: the key "a" is given twice in one object (first at line 1, column 2))"},
        {"{\n  \"name\": \"A\",\n  \"tag\": \"B\",\n  \"name\": \"C\"\n}",
         R"(line 4, column 3: the key "name" is given twice in one object (first at line 2, column 3))"},
        // Inside a list inside an object; the first key written again is the one named.
        {R"({"objects": [{"z": 1, "b": 2, "z": 3, "b": 4, "z": 5}]})",
         R"(line 1, column 31: the key "z" is given twice in one object (first at line 1, column 15))"},
        {R"({"": 1, "": 2})",
         R"(line 1, column 9: the key "" is given twice in one object (first at line 1, column 2))"},
        // Keys equal once their escapes are read.
        {R"({"\u0061": 1, "a": 2})",
         R"(line 1, column 15: the key "a" is given twice in one object (first at line 1, column 2))"},
    };
    // The library is not asked here: it accepts a repeated key and keeps the last value, so
    // refusing one is a rule of JsonText.
    for (const Twice& t : twice) {
        JsonValue read(true);
        std::string error;
        EXPECT_FALSE(JsonText::parse(t.text, read, error)) << t.text;
        EXPECT_TRUE(read.isNull()) << t.text;
        EXPECT_EQ(error, t.says) << t.text;
    }
}

TEST(JsonTextTest, ShowsAValueAsAFileWritesItCutShort) {
    // Whole numbers in these rows are signed, being C++ ints. The braces around true make a list
    // of one element, which is why b is shown as [true].
    const std::pair<json, std::string> shown[] = {
        {5, "5"},
        {-5, "-5"},
        {4.5, "4.5"},
        {4.0, "4.0"},
        {0.1, "0.1"},
        {-0.001, "-0.001"},
        {1e30, "1e+30"},
        {true, "true"},
        {nullptr, "null"},
        {"four", R"("four")"},
        {"a\"b\\c\nd", R"("a\"b\\c\u000ad")"},
        {json::array({1, "x", json::object()}), R"([1, "x", {}])"},
        {json::object({{"a", 1}, {"b", {true}}}), R"({"a": 1, "b": [true]})"},
        {std::string(100000, 'x'), "\"" + std::string(36, 'x') + "..."},
    };
    // A long value is cut to 40 characters: for the 100,000 letters, the opening quote, 36 letters
    // and three dots, with no closing quote.
    for (const auto& [value, text] : shown) EXPECT_EQ(JsonText::brief(ours(value)), text) << value.dump();

    json numbers = json::array();
    for (int i = 0; i < 100000; ++i) numbers.push_back(i);
    // The list is cut at the same length: the text up to 9 takes 29 characters, 10 and 11 take
    // four each with their comma and space, and the dots make 40.
    EXPECT_EQ(JsonText::brief(ours(numbers)), "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11...");

    // However it is cut, a text of two-byte letters is shown as whole letters.
    for (std::size_t letters = 15; letters < 25; ++letters) {
        std::string shownText = JsonText::brief(ours(json{
            {"ab", std::string(letters * 2, 'x')},
            {"c",
             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}}));
        EXPECT_NO_THROW(json(shownText).dump()) << shownText;
    }
}
