// JSON values as the readers use them: a key that is not there is found as nothing (in an object
// or in any other kind of value), members stay in key order however they are added or written
// (a large object too), numbers of every kind read as doubles, and a copy is a value of its own.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/JsonText.h"
#include "engine/scene/JsonValue.h"

using engine::JsonText;
using engine::JsonValue;

namespace {

JsonValue parsed(const std::string& text) {
    JsonValue value;
    std::string error;
    EXPECT_TRUE(JsonText::parse(text, value, error)) << text << ": " << error;
    return value;
}

}  // namespace

TEST(JsonValueTest, AKeyThatIsNotThereIsFoundAsNothing) {
    const JsonValue object = parsed(R"({"b": 1, "d": 2})");
    for (const char* key : {"a", "c", "e", "", "B", "bb"}) EXPECT_EQ(object.find(key), nullptr) << key;
    ASSERT_NE(object.find("d"), nullptr);
    EXPECT_EQ(object.find("d")->unsignedWhole(), 2u);

    for (const char* text : {R"(["b"])", R"("b")", "null", "1", "true", "{}"}) {
        EXPECT_EQ(parsed(text).find("b"), nullptr) << text;
        EXPECT_FALSE(parsed(text).contains("b")) << text;
    }
}

TEST(JsonValueTest, MembersStayInKeyOrderHoweverTheyAreAdded) {
    JsonValue object;  // null: the first member makes it an object
    for (const char* key : {"m", "z", "a", "ab", "m", ""}) object.member(key) = JsonValue(std::string(key));
    ASSERT_TRUE(object.isObject());
    std::string keys;
    for (const JsonValue::Member& member : object.members()) {
        keys += "[" + member.key + "]";
        EXPECT_EQ(member.value.text(), member.key);
    }
    EXPECT_EQ(keys, "[][a][ab][m][z]");
    EXPECT_EQ(object.size(), 5u);
}

TEST(JsonValueTest, AnObjectOfManyKeysIsReadWholeInKeyOrder) {
    constexpr std::size_t kKeys = 200000;
    std::string text = "{";
    for (std::size_t i = 0; i < kKeys; ++i) {
        const std::size_t key = (i * 7919) % kKeys;  // neither sorted nor reversed
        text += (i > 0 ? ", \"" : "\"") + std::to_string(key) + "\": " + std::to_string(key * 2);
    }
    const JsonValue object = parsed(text + "}");
    ASSERT_EQ(object.size(), kKeys);
    for (std::size_t i = 1; i < kKeys; ++i) ASSERT_LT(object.members()[i - 1].key, object.members()[i].key) << i;
    for (std::size_t key = 0; key < kKeys; key += 997) {
        const JsonValue* value = object.find(std::to_string(key));
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(value->unsignedWhole(), key * 2);
    }
}

TEST(JsonValueTest, NumbersOfEveryKindReadAsDoubles) {
    const JsonValue numbers = parsed("[7, -7, 7.5, 18446744073709551615, -9223372036854775808]");
    const double expected[] = {7, -7, 7.5, 18446744073709551615.0, -9223372036854775808.0};
    ASSERT_EQ(numbers.size(), 5u);
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i].number(), expected[i]) << i;
    EXPECT_TRUE(numbers[0].isUnsigned() && numbers[0].isWhole());
    EXPECT_TRUE(!numbers[1].isUnsigned() && numbers[1].isWhole());
    EXPECT_TRUE(numbers[2].isNumber() && !numbers[2].isWhole());
}

TEST(JsonValueTest, ACopyIsAValueOfItsOwn) {
    const JsonValue original = parsed(R"({"l": [{"d": 2}], "t": "t"})");
    JsonValue copy = original;
    copy.member("t") = JsonValue(true);
    copy.member("a") = JsonValue();
    EXPECT_EQ(JsonText::brief(original), R"({"l": [{"d": 2}], "t": "t"})");
    EXPECT_EQ(JsonText::brief(copy), R"({"a": null, "l": [{"d": 2}], "t": true})");

    JsonValue moved = std::move(copy);
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.find("l")->size(), 1u);
}
