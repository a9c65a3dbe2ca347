// One value of a JSON data file as the engine's readers walk it: null, true or false, a whole
// number (unsigned when positive, signed when negative), a fraction, a text, a list, or an object
// whose members are kept in key order and found by key. JsonText makes them; not a writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Unsigned, Signed, Fraction, Text, List, Object };
    struct Member;

    JsonValue();
    explicit JsonValue(bool truth);
    explicit JsonValue(std::uint64_t whole);
    explicit JsonValue(std::int64_t whole);
    explicit JsonValue(double fraction);
    explicit JsonValue(std::string text);
    static JsonValue emptyList();
    static JsonValue emptyObject();
    // An object of these members, already in key order with no key twice.
    static JsonValue objectOf(std::vector<Member> sortedMembers);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ >= Kind::Unsigned && kind_ <= Kind::Fraction; }
    bool isWhole() const { return kind_ == Kind::Unsigned || kind_ == Kind::Signed; }
    bool isUnsigned() const { return kind_ == Kind::Unsigned; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }
    bool isObject() const { return kind_ == Kind::Object; }

    // Each asks for a value of its own kind; number() takes any kind of number.
    bool boolean() const;
    std::uint64_t unsignedWhole() const;
    std::int64_t signedWhole() const;
    double number() const;
    const std::string& text() const;

    // The elements of a list, or the members of an object: size() counts either.
    std::size_t size() const;
    bool empty() const;
    const JsonValue& operator[](std::size_t index) const;
    const std::vector<Member>& members() const;
    // The member `key` of an object; nullptr when it has none, or when this is not an object.
    const JsonValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // A new null element at the end of a list.
    JsonValue& append();
    // The member `key` of an object (a null value becomes an empty object first), added as null
    // in its place in key order when it is absent.
    JsonValue& member(std::string_view key);

private:
    union Number {
        std::uint64_t unsignedWhole;
        std::int64_t signedWhole;
        double fraction;
    };

    Kind kind_ = Kind::Null;
    bool truth_ = false;
    Number number_{};
    std::string text_;
    // A list's elements (their keys left empty) or an object's members: one kind of vector, so
    // moving a value moves one, and the browser downloads the code of one.
    std::vector<Member> items_;
};

struct JsonValue::Member {
    std::string key;
    JsonValue value;
};

// What touches the vector of members comes here, once a member is a whole type: some compilers
// ask for it as soon as they read a body.
inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(bool truth) : kind_(Kind::Boolean), truth_(truth) {}
inline JsonValue::JsonValue(std::uint64_t whole) : kind_(Kind::Unsigned) { number_.unsignedWhole = whole; }
inline JsonValue::JsonValue(std::int64_t whole) : kind_(Kind::Signed) { number_.signedWhole = whole; }
inline JsonValue::JsonValue(double fraction) : kind_(Kind::Fraction) { number_.fraction = fraction; }
inline JsonValue::JsonValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
inline std::size_t JsonValue::size() const { return items_.size(); }
inline bool JsonValue::empty() const { return items_.empty(); }

}  // namespace engine
