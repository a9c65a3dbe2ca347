// JSON values: the readers of each kind, and the objects' members kept sorted by key, so that a
// lookup is a binary search and every walk over an object meets its keys in one fixed order.
#include "engine/scene/JsonValue.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// The first member whose key is not before `key`.
template <class Members>
auto firstNotBefore(Members& members, std::string_view key) {
    return std::lower_bound(members.begin(), members.end(), key,
                            [](const JsonValue::Member& m, std::string_view k) { return std::string_view(m.key) < k; });
}

}  // namespace

JsonValue JsonValue::emptyList() {
    JsonValue list;
    list.kind_ = Kind::List;
    return list;
}

JsonValue JsonValue::emptyObject() {
    JsonValue object;
    object.kind_ = Kind::Object;
    return object;
}

JsonValue JsonValue::objectOf(std::vector<Member> sortedMembers) {
    assert(std::adjacent_find(sortedMembers.begin(), sortedMembers.end(), [](const Member& a, const Member& b) {
               return !(a.key < b.key);
           }) == sortedMembers.end());
    JsonValue object = emptyObject();
    object.items_ = std::move(sortedMembers);
    return object;
}

bool JsonValue::boolean() const {
    assert(isBoolean());
    return truth_;
}

std::uint64_t JsonValue::unsignedWhole() const {
    assert(kind_ == Kind::Unsigned);
    return number_.unsignedWhole;
}

std::int64_t JsonValue::signedWhole() const {
    assert(kind_ == Kind::Signed);
    return number_.signedWhole;
}

double JsonValue::number() const {
    assert(isNumber());
    switch (kind_) {
        case Kind::Unsigned: return static_cast<double>(number_.unsignedWhole);
        case Kind::Signed: return static_cast<double>(number_.signedWhole);
        default: return number_.fraction;
    }
}

const std::string& JsonValue::text() const {
    assert(isText());
    return text_;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    assert(isList() && index < items_.size());
    return items_[index].value;
}

const std::vector<JsonValue::Member>& JsonValue::members() const {
    assert(isObject());
    return items_;
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    auto it = firstNotBefore(items_, key);
    return it != items_.end() && it->key == key ? &it->value : nullptr;
}

JsonValue& JsonValue::append() {
    assert(isList());
    return items_.emplace_back().value;
}

JsonValue& JsonValue::member(std::string_view key) {
    assert(isNull() || isObject());
    kind_ = Kind::Object;
    const auto at = static_cast<std::size_t>(firstNotBefore(items_, key) - items_.begin());
    if (at == items_.size() || items_[at].key != key) {
        // The members after the new one move up a place (less code than a vector's insert).
        items_.emplace_back();
        for (std::size_t i = items_.size() - 1; i > at; --i) items_[i] = std::move(items_[i - 1]);
        items_[at] = Member{std::string(key), JsonValue()};
    }
    return items_[at].value;
}

}  // namespace engine
