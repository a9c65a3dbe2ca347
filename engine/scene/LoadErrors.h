// The mistakes found while loading one file: every one counted, the first few kept as messages,
// so a designer sees each bad field of a file at once and a file of many mistakes stays a short
// message. Not for files that load (they have none to hold).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class LoadErrors {
public:
    static constexpr std::size_t kShown = 20;

    void add(std::string message) {
        if (shown_.size() < kShown) shown_.push_back(std::move(message));
        ++count_;
    }
    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // One line per kept mistake, then how many more there are.
    std::string text() const {
        std::string out;
        for (const std::string& line : shown_) out += (out.empty() ? "" : "\n") + line;
        if (count_ > shown_.size()) out += "\n... and " + std::to_string(count_ - shown_.size()) + " more mistakes";
        return out;
    }

private:
    std::vector<std::string> shown_;
    std::size_t count_ = 0;
};

}  // namespace engine
