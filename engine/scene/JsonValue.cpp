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
    assert(isList() && index < elements_.size());
    return elements_[index];
}

const JsonValue* JsonValue::find(std::string_view key) const {
    auto it = firstNotBefore(members_, key);
    return it != members_.end() && it->key == key ? &it->value : nullptr;
}

JsonValue& JsonValue::append() {
    assert(isList());
    return elements_.emplace_back();
}

JsonValue& JsonValue::member(std::string_view key) {
    assert(isNull() || isObject());
    kind_ = Kind::Object;
    const auto at = static_cast<std::size_t>(firstNotBefore(members_, key) - members_.begin());
    if (at == members_.size() || members_[at].key != key) {
        // A new key joins at the end and is swapped down to its place (less code than an insert).
        members_.push_back(Member{std::string(key), JsonValue()});
        for (std::size_t i = members_.size() - 1; i > at; --i) std::swap(members_[i], members_[i - 1]);
    }
    return members_[at].value;
}

}  // namespace engine
