// Reading sound recipes from the sound list, with the note names of the music lines.
#include "engine/sound/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Json = AnimJson::Json;
using Need = AnimJson::Need;

// `name` starts as "square", which is what a voice without a `wave` field gets. The match is
// exact, so "Sine" with a capital is refused.
bool parseWave(const Json& json, const std::string& where, AnimJson& reader, Wave& out) {
    std::string name = "square";
    if (!reader.text(json, "wave", where, Need::Optional, name)) return false;
    static constexpr std::pair<const char*, Wave> kWaves[] = {{"square", Wave::Square},
                                                              {"saw", Wave::Saw},
                                                              {"triangle", Wave::Triangle},
                                                              {"sine", Wave::Sine},
                                                              {"noise", Wave::Noise}};
    for (auto& [known, wave] : kWaves)
        if (name == known) {
            out = wave;
            return true;
        }
    return reader.fail(where + ": wave must be square, saw, triangle, sine or noise, not \"" + name + "\"");
}

// Serves a layer and a music line's voice alike. `v` comes in holding the defaults of SoundVoice,
// and the limits below are checked on those as well as on what was read.
bool parseVoice(const Json& json, const std::string& where, AnimJson& reader, SoundVoice& v) {
    bool ok = reader.object(json, where,
                            {"at", "wave", "duty", "frequency", "frequencyEnd", "vibratoDepth", "vibratoRate", "attack",
                             "hold", "decay", "punch", "lowPass", "gain"}) &&
              parseWave(json, where, reader, v.wave);
    // Once `ok` is false the remaining fields are skipped, so the first fault is the one reported.
    for (auto [field, value] : {std::pair{"at", &v.at},
                                {"duty", &v.duty},
                                {"frequency", &v.frequency},
                                {"frequencyEnd", &v.frequencyEnd},
                                {"vibratoDepth", &v.vibratoDepth},
                                {"vibratoRate", &v.vibratoRate},
                                {"attack", &v.attack},
                                {"hold", &v.hold},
                                {"decay", &v.decay},
                                {"punch", &v.punch},
                                {"lowPass", &v.lowPass},
                                {"gain", &v.gain}}) {
        ok = ok && reader.number(json, field, where, Need::Optional, *value);
        // Zero passes, since it has a meaning of its own in some fields: no slide for
        // frequencyEnd, no cut-off for lowPass.
        if (ok && *value < 0) return reader.fail(where + ": " + field + " must not be below 0");
    }
    // Above what anyone hears, and where the noise voice's seed (a whole number from the pitch)
    // would overflow.
    constexpr float kHighestPitch = 20000;
    if (ok && (v.frequency > kHighestPitch || v.frequencyEnd > kHighestPitch))
        return reader.fail(where + ": frequency and frequencyEnd must not be above 20000 Hz");
    // The defaults add up to 0.155 s, and negative times were refused above, so this takes all
    // three set to 0.
    if (ok && v.length() <= 0) return reader.fail(where + ": attack, hold and decay add up to nothing");
    return ok;
}

// The notes of a line, parted by white space.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        // The last word has no white space after it, so the search gives npos; min turns that into
        // the text's end. In "C5  ." the words span 0 to 2 and 4 to 5, and the next search from 5
        // ends the loop.
        std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

bool parseLine(const Json& json, const std::string& where, AnimJson& reader, MusicLine& line) {
    std::string notes;
    if (!reader.object(json, where, {"voice", "notes"}) || !reader.text(json, "notes", where, Need::Required, notes))
        return false;
    const Json* voice = json.find("voice");
    if (voice && !parseVoice(*voice, where + ".voice", reader, line.voice)) return false;
    for (const std::string& token : words(notes)) {
        // A rest is stored as 0, the same number noteFrequency gives for a name it cannot read, so
        // the token itself has to be compared with "." to tell the two apart.
        float frequency = token == "." ? 0 : SoundRecipe::noteFrequency(token);
        if (token != "." && frequency <= 0) return reader.fail(where + ": \"" + token + "\" is not a note");
        line.steps.push_back(frequency);
    }
    // Notes made of white space alone get past the reader's text check but leave no steps.
    return !line.steps.empty() || reader.fail(where + ": notes are empty");
}

}  // namespace

// The latest end among layers and lines. A line counts as its grid alone: 16 steps of 0.25 s give
// 4 s, even if the last note's decay would run past that.
float SoundRecipe::seconds() const {
    float end = 0;
    for (const SoundVoice& v : layers) end = std::max(end, v.at + v.length());
    for (const MusicLine& line : lines) end = std::max(end, stepSeconds * static_cast<float>(line.steps.size()));
    return end;
}

float SoundRecipe::noteFrequency(const std::string& note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
    // At least two characters are needed before note[1] is looked at below.
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    // Exactly one digit must remain. The length is compared first, so "C#" stops there, before a
    // digit that isn't there is examined.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
    int octave = note[i] - '0';
    // Semitones away from A4, with octaves starting at C. "C#5" gives 12 + 1 - 9 = 4, about 554
    // Hz; "Cb4" gives 0 - 1 - 9 = -10, the same pitch as "B3".
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

// Fills `out` as it reads and appends to its lists, so pass a fresh recipe and drop it when this
// returns false. Single fields come first, then layers and lines, and last the checks that need
// the whole recipe.
bool SoundRecipe::parse(const std::string& name, const Json& json, AnimJson& reader, SoundRecipe& out) {
    std::string where = "sound \"" + name + "\"";
    out.name = name;
    if (!reader.object(json, where, {"volume", "ducksMusic", "layers", "stepSeconds", "lines"}) ||
        !reader.number(json, "volume", where, Need::Optional, out.volume) ||
        !reader.boolean(json, "ducksMusic", where, Need::Optional, out.ducksMusic) ||
        !reader.number(json, "stepSeconds", where, Need::Optional, out.stepSeconds))
        return false;
    if (const Json* layers = json.find("layers")) {
        if (!reader.list(*layers, where + ".layers")) return false;
        for (std::size_t i = 0; i < layers->size(); ++i)
            if (!parseVoice((*layers)[i], where + ".layers[" + std::to_string(i) + "]", reader,
                            out.layers.emplace_back()))
                return false;
    }
    if (const Json* lines = json.find("lines")) {
        if (!reader.list(*lines, where + ".lines")) return false;
        for (std::size_t i = 0; i < lines->size(); ++i)
            if (!parseLine((*lines)[i], where + ".lines[" + std::to_string(i) + "]", reader, out.lines.emplace_back()))
                return false;
        // Checked only when `lines` is present, because a sound of layers alone leaves stepSeconds
        // at its default of 0. With 0 here the whole grid would take no time.
        if (out.stepSeconds <= 0) return reader.fail(where + ": music lines need stepSeconds above 0");
    }
    // A list that is present but empty counts as missing.
    if (out.layers.empty() && out.lines.empty()) return reader.fail(where + " has neither layers nor lines");
    // The limit itself is allowed: 1200 steps of 0.5 s make 600 s and pass, one step more is
    // refused.
    if (!(out.seconds() <= kLongestSeconds))
        return reader.fail(where + " lasts longer than " + std::to_string(static_cast<int>(kLongestSeconds)) + " s");
    return true;
}

}  // namespace engine
