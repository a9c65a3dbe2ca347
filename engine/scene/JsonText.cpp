// JSON parsing that never throws: a small reader of our own builds the document and stops at the
// first mistake with its line and column (the library's own parser and writer would be most of
// what the browser downloads for JSON). Lists and objects deeper than kMaxNesting are refused as
// they open, so no reader ever walks a value deeper than that.
#include "engine/scene/JsonText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/DecimalText.h"
#include "engine/core/HeapSort.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {

// Reads one JSON document (RFC 8259: a UTF-8 byte order mark may lead) into a JsonValue.
class Reader {
public:
    // The position skips the mark, but text_ keeps it, so positions remain offsets into the text
    // as given.
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    }

    // Reads exactly one value; after it only white space may follow, so "1 2" is refused at the 2.
    bool document(JsonValue& out) {
        if (!value(out, 0)) return false;
        skipSpace();
        return at_ == text_.size() || unexpected("end of input");
    }

    // Set by fail(), and meaningful only once document() has returned false.
    std::string error;

private:
    // `depth` counts the lists and objects around this value. Each one opened passes on one more,
    // so an outermost list has depth 1.
    bool value(JsonValue& out, int depth) {
        skipSpace();
        if (at_ == text_.size()) return unexpected("a value");
        switch (text_[at_]) {
            case '{': return object(out, depth + 1);
            case '[': return list(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = JsonValue(std::move(text));
                return true;
            }
            case 't': return literal("true", out, JsonValue(true));
            case 'f': return literal("false", out, JsonValue(false));
            case 'n': return literal("null", out, JsonValue());
            // Anything else is tried as a number, whose first check reports a stray character such
            // as '}' as "expected a value".
            default: return number(out);
        }
    }

    // The members are read in the order written, then put in key order once: sorting them as
    // they come would move every later member at each insert.
    bool object(JsonValue& out, int depth) {
        // Checked while at_ is still on the opening bracket, so the error points there and the
        // recursion goes no further.
        if (depth > JsonText::kMaxNesting) return tooDeep();
        out = JsonValue::emptyObject();
        ++at_;
        if (skipSpace(), next('}')) return true;
        std::vector<JsonValue::Member> members;
        // Runs parallel to `members`: where each key starts, for the message about a repeated key.
        std::vector<std::size_t> keyAt;
        do {
            skipSpace();
            keyAt.push_back(at_);
            std::string key;
            // A comma always leads back here, so a trailing one, as in {"a": 1,}, is refused for
            // lack of a key.
            if (at_ == text_.size() || text_[at_] != '"') return unexpected("a key in quotes");
            if (!string(key)) return false;
            if (skipSpace(), !next(':')) return unexpected("':'");
            members.push_back({std::move(key), JsonValue()});
            // The value is read straight into its member. The reference holds because nested
            // objects fill vectors of their own.
            if (!value(members.back().value, depth)) return false;
        } while (skipSpace(), next(','));
        if (!next('}')) return unexpected("',' or '}'");
        return inKeyOrder(members, keyAt, out);
    }

    // `out` made of `members` in key order; a key written twice is refused at its second place.
    bool inKeyOrder(std::vector<JsonValue::Member>& members, const std::vector<std::size_t>& keyAt, JsonValue& out) {
        // Indices are sorted instead of the members, which keeps file order available for finding
        // the repeated key and its position.
        std::vector<std::uint32_t> order(members.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        heapSort(order.data(), order.data() + order.size(), [&](std::uint32_t a, std::uint32_t b) {
            const int byKey = members[a].key.compare(members[b].key);
            // Equal keys are ordered by place in the file, so in a run of them each one after the
            // first is a repeat.
            return byKey != 0 ? byKey < 0 : a < b;
        });
        std::size_t repeated = members.size();  // the first member, in file order, whose key came before
        // Takes the earliest repeat in the file, not in key order. For the keys b, a, b, a the
        // order is 1, 3, 0, 2: the pair of a's gives 3, then the pair of b's lowers it to 2, so
        // the second b is reported.
        for (std::size_t i = 1; i < order.size(); ++i)
            if (members[order[i]].key == members[order[i - 1]].key && order[i] < repeated) repeated = order[i];
        if (repeated < members.size()) {
            std::size_t first = 0;
            while (members[first].key != members[repeated].key) ++first;
            return fail(keyAt[repeated], "the key \"" + members[repeated].key +
                                             "\" is given twice in one object (first at " + place(keyAt[first]) + ")");
        }
        std::vector<JsonValue::Member> sorted;
        sorted.reserve(members.size());
        // The members are moved out only now, because the message above still needs their keys.
        for (std::uint32_t i : order) sorted.push_back(std::move(members[i]));
        out = JsonValue::objectOf(std::move(sorted));
        return true;
    }

    bool list(JsonValue& out, int depth) {
        if (depth > JsonText::kMaxNesting) return tooDeep();
        out = JsonValue::emptyList();
        ++at_;
        if (skipSpace(), next(']')) return true;
        do {
            // Elements are built in place at the end of the list. After a comma another value is
            // required, so [1,] fails at the bracket.
            if (!value(out.append(), depth)) return false;
        } while (skipSpace(), next(','));
        return next(']') || unexpected("',' or ']'");
    }

    bool literal(std::string_view word, JsonValue& out, JsonValue meaning) {
        // Checks only the word's own letters. In "truex" the x is left over and refused by whoever
        // reads on, as neither a comma, a closing bracket nor the end.
        if (text_.substr(at_, word.size()) != word) return unexpected("a value");
        at_ += word.size();
        out = std::move(meaning);
        return true;
    }

    // Whole numbers stay whole, as the library keeps them: unsigned when positive, signed when
    // negative, a fraction only when they do not fit in 64 bits.
    bool number(JsonValue& out) {
        const std::size_t start = at_;
        next('-');
        // A leading zero stands alone: in 01 the number ends after the 0 and the 1 is then refused
        // by the caller.
        if (!next('0')) {
            if (!digits()) return fail(start, "syntax error: unexpected " + shown(start) + "; expected a value");
        }
        // A point or an exponent makes the number a fraction even when its value is whole, as in
        // 4.0 or 1e3.
        bool whole = true;
        if (next('.')) {
            whole = false;
            if (!digits()) return fail(at_, "syntax error: invalid number: a digit must follow the point");
        }
        if (next('e') || next('E')) {
            whole = false;
            if (!next('+')) next('-');
            if (!digits()) return fail(at_, "syntax error: invalid number: a digit must follow the exponent");
        }
        const std::string token(text_.substr(start, at_ - start));
        if (whole) {
            const bool negative = token[0] == '-';
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (std::size_t i = negative ? 1 : 0; i < token.size() && fits; ++i) {
                const unsigned digit = static_cast<unsigned>(token[i] - '0');
                // Tests for overflow before multiplying. The largest value is
                // 18446744073709551615: with 1844674407370955161 read so far, a final 5 still
                // fits, while for a 6 the bound drops to 1844674407370955160 and the loop ends.
                fits = magnitude <= (UINT64_MAX - digit) / 10;
                magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative) {
                out = JsonValue(magnitude);
                return true;
            }
            // The negative side reaches one further than the positive, to -9223372036854775808.
            // Subtracting from 0 in unsigned arithmetic avoids negating a signed value that has no
            // positive counterpart.
            if (fits && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
                out = JsonValue(static_cast<std::int64_t>(0 - magnitude));
                return true;
            }
        }
        // Fractions come here, and so do whole numbers too long for 64 bits, which may lose digits
        // as a double.
        double value = 0;
        DecimalText::read(token, value);
        // JSON has no way to write infinity, so a number too large for a double is an error rather
        // than a value that could not be written back.
        if (!std::isfinite(value)) return fail(start, "number overflow: " + token);
        out = JsonValue(value);
        return true;
    }

    // Skips a run of digits; false when there was none, which is how a missing digit after '-',
    // '.' or the exponent is noticed.
    bool digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // Expects at_ on the opening quote and appends the decoded text to `out`. On success at_ is
    // just past the closing quote.
    bool string(std::string& out) {
        ++at_;
        for (;;) {
            if (at_ == text_.size()) return unexpected("'\"' to close the text");
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Covers raw line breaks and tabs, so a forgotten closing quote is usually reported at
            // the end of its line.
            if (c < 0x20)
                return fail(at_, "syntax error: invalid string: a control character must be written as an escape");
            if (c == '\\') {
                if (!escape(out)) return false;
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++at_;
            } else if (!utf8(out)) {
                // utf8() moves at_ only on success, so the error points at the first byte of the
                // bad character.
                return fail(at_, "syntax error: invalid string: ill-formed UTF-8");
            }
        }
    }

    bool escape(std::string& out) {
        // Remembers the backslash, so errors found further on still point at the start of the
        // escape.
        const std::size_t start = at_++;
        if (at_ == text_.size()) return unexpected("an escape");
        const char c = text_[at_++];
        switch (c) {
            case '"':
            case '\\':
            case '/': out += c; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return fail(start, "syntax error: invalid string: unknown escape");
        }
        unsigned code = 0;
        if (!hex4(code)) return fail(start, "syntax error: invalid string: \\u must be followed by four hex digits");
        // A low half is valid only after a high one, and that case consumes it below. Letting
        // either half through alone would put ill-formed UTF-8 into the text.
        if (code >= 0xDC00 && code <= 0xDFFF) return fail(start, "syntax error: invalid string: a lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (text_.substr(at_, 2) != "\\u" || (at_ += 2, !hex4(low)) || low < 0xDC00 || low > 0xDFFF)
                return fail(start, "syntax error: invalid string: a high surrogate must be followed by a low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(code, out);
        return true;
    }

    // Adds onto `code`, which must start at 0. On failure at_ stays at the offending character.
    bool hex4(unsigned& code) {
        for (int i = 0; i < 4; ++i, ++at_) {
            if (at_ == text_.size()) return false;
            const char c = text_[at_];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Takes a code that is no surrogate, which escape() has made sure of. U+20AC falls in the
    // three-byte case and becomes E2 82 AC.
    static void appendUtf8(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed multi-byte character (no overlong forms, surrogates or codes past U+10FFFF).
    bool utf8(std::string& out) {
        const unsigned char lead = static_cast<unsigned char>(text_[at_]);
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only start overlong forms; 0x80 to 0xBF
        // cannot start a character at all.
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4)
            more = 3, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        else
            return false;
        // The last byte of the character must lie inside the text, so a character cut off at the
        // end is refused before its bytes are read.
        if (at_ + more >= text_.size()) return false;
        for (int i = 1; i <= more; ++i) {
            const unsigned char c = static_cast<unsigned char>(text_[at_ + i]);
            if (c < low || c > high) return false;
            // The narrowed range applies to the second byte only. It refuses E0 9F (overlong), ED
            // A0 (a surrogate) and F4 90 (past U+10FFFF); later bytes may be anything from 80 to
            // BF.
            low = 0x80, high = 0xBF;
        }
        out.append(text_.substr(at_, more + 1));
        at_ += more + 1;
        return true;
    }

    // These four characters are all the white space JSON has; comments are not skipped.
    void skipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    // Steps over `c` if it comes next and otherwise leaves at_ alone, so callers can try one
    // character after another.
    bool next(char c) {
        if (at_ == text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    std::string shown(std::size_t at) const {
        if (at == text_.size()) return "end of input";
        const unsigned char c = static_cast<unsigned char>(text_[at]);
        // Only visible ASCII is quoted. A tab is shown as byte 0x09, and a character of several
        // bytes by its first.
        if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        std::string byte = "byte 0x";
        NumberText::appendHex(byte, c, 2, /*upperCase=*/true);
        return byte;
    }

    bool unexpected(const std::string& expected) {
        return fail(at_, "syntax error: unexpected " + shown(at_) + "; expected " + expected);
    }

    bool tooDeep() {
        return fail(at_, "lists and objects nest deeper than " + std::to_string(JsonText::kMaxNesting) + " levels");
    }

    // "line 3, column 5", counting from 1; the end of the text is the column after its last.
    std::string place(std::size_t at) const {
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < at; ++i)
            if (text_[i] == '\n') ++line, lineStart = i + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
    }

    // Returns false so that callers can record the error and leave in a single statement.
    bool fail(std::size_t at, const std::string& what) {
        error = place(at) + ": " + what;
        return false;
    }

    // Only a view: the text must stay alive while the reader is in use.
    std::string_view text_;
    std::size_t at_ = 0;
};

// The first `length` bytes of `text` or fewer, never ending inside a letter of several bytes.
std::size_t wholeLetters(const std::string& text, std::size_t length) {
    // From here on text[length] exists. It is the first byte left out; if it continues a letter,
    // the cut moves back to that letter's start, so "é" cut to 1 byte becomes empty.
    if (length >= text.size()) return text.size();
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

// A text in quotes, as it is written in a file, up to `budget` characters of `out` or just past.
void writeTextCut(const std::string& text, std::string& out, std::size_t budget) {
    const std::size_t shown = wholeLetters(text, budget - std::min(budget, out.size()) + 1);
    out += '"';
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // A parsed text can hold control characters that were written as escapes. Writing them
            // as escapes again keeps a line break out of the message.
            out += "\\u";
            NumberText::appendHex(out, c, 4);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// A number as it is written in a file: whole ones as they are, fractions in the fewest digits
// that read back the same, with a point kept (4.0).
std::string numberText(const JsonValue& value) {
    if (value.isUnsigned()) return std::to_string(value.unsignedWhole());
    if (value.isWhole()) return std::to_string(value.signedWhole());
    const double number = value.number();
    std::string written;
    // Seventeen significant digits identify any double, so the loop ends there at the latest. 1.5
    // does not survive one digit and stops at two.
    for (int digits = 1; digits <= 17; ++digits) {
        written = NumberText::general(number, digits);
        double back = 0;
        if (DecimalText::read(written, back) && back == number) break;
    }
    // Without this 4.0 would be shown as 4 and look like a whole number, which is confusing in a
    // message that asks for one.
    if (written.find_first_of(".e") == std::string::npos) written += ".0";
    return written;
}

// Writes `value` into `out` until `out` holds more than `budget` characters. Each level it
// enters adds a character first, so the recursion ends within `budget` levels.
void writeCut(const JsonValue& value, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (value.isText()) {
        writeTextCut(value.text(), out, budget);
        return;
    }
    if (value.isNumber()) {
        out += numberText(value);
        return;
    }
    if (value.isList()) {
        out += '[';
        // Stops between elements once the budget is passed, so a huge list costs no more than its
        // beginning. The closing bracket is still added.
        for (std::size_t i = 0; i < value.size() && out.size() <= budget; ++i) {
            if (i > 0) out += ", ";
            writeCut(value[i], out, budget);
        }
        out += ']';
        return;
    }
    if (value.isObject()) {
        out += '{';
        for (std::size_t i = 0; i < value.size() && out.size() <= budget; ++i) {
            if (i > 0) out += ", ";
            const JsonValue::Member& member = value.members()[i];
            writeTextCut(member.key, out, budget);
            out += ": ";
            writeCut(member.value, out, budget);
        }
        out += '}';
        return;
    }
    out += value.isNull() ? "null" : value.boolean() ? "true" : "false";
}

}  // namespace

bool JsonText::parse(std::string_view text, JsonValue& out, std::string& error) {
    Reader reader(text);
    if (reader.document(out)) return true;
    // Drops whatever was built before the mistake, so callers get null rather than half a
    // document.
    out = JsonValue();
    error = std::move(reader.error);
    return false;
}

bool JsonText::readAsset(std::string_view relativePath, JsonValue& out, std::string& error) {
    std::string file(relativePath);
    // Checked before reading, so a path outside the folder gets its own message and the result can
    // be dereferenced in the one below.
    if (!Assets::resolve(relativePath)) {
        error = file + ": the path leaves the asset folder";
        return false;
    }
    auto text = Assets::read(relativePath);
    if (!text) {
        error = file + ": cannot be read (looked in " + *Assets::resolve(relativePath) + ")";
        return false;
    }
    if (parse(*text, out, error)) return true;
    error = file + ": " + error;
    return false;
}

// Leaves `out` untouched when it returns false; field readers rely on that to keep a field's old
// value.
bool JsonText::wholeNumber(const JsonValue& value, int& out) {
    if (!value.isWhole()) return false;
    // Unsigned values are read as unsigned: a huge one would wrap to a small signed one.
    if (value.isUnsigned()) {
        if (value.unsignedWhole() > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(value.unsignedWhole());
        return true;
    }
    if (value.signedWhole() < INT_MIN || value.signedWhole() > INT_MAX) return false;
    out = static_cast<int>(value.signedWhole());
    return true;
}

std::string JsonText::brief(const JsonValue& value) {
    constexpr std::size_t kShown = 40;
    std::string text;
    writeCut(value, text, kShown);
    // Keeps up to 37 bytes and adds three dots, so the result is at most 40 bytes long. The cut
    // may fall a little earlier so as not to split a letter.
    if (text.size() > kShown) text = text.substr(0, wholeLetters(text, kShown - 3)) + "...";
    return text;
}

}  // namespace engine
