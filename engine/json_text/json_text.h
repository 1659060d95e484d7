#pragma once
// Reads a JSON document from text written by people (templates, rigs), so that every kind of
// bad input comes back as one located error instead of an exception of whichever kind nlohmann
// happens to throw:
//   - malformed text and numbers beyond the double range ("1e400"),
//   - a key written twice in one object (nlohmann would silently keep one of them),
//   - nesting deeper than a limit (readers that walk the tree recursively must not run out of
//     stack on a file of "[[[[..."),
//   - a text longer than a limit.
// The error gives the line and column (1-based) and the path of the value inside the document
// ("children[2].position[0]"). On success `out` holds the document, keys in file order when
// Json is nlohmann::ordered_json.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

struct JsonTextError {
    std::string path;  // empty when about the whole document
    std::string message;
    int line = 0;  // 0 when about the whole document (its size)
    int column = 0;
    bool malformed = false;  // not JSON at all (a syntax error, a number beyond range)

    // "line L, column C: path: message" (parts that are empty left out)
    std::string Text() const;
};

struct JsonTextLimits {
    size_t maxBytes = size_t{4} << 20;
    int maxDepth = 64;  // objects and lists inside one another
};

// Line and column (1-based) of the byte at `offset` in `text`.
void LineColumnAt(std::string_view text, size_t offset, int& line, int& column);
// nlohmann's explanation without its own "[json.exception...] ... column N: " prefix.
std::string JsonExceptionMessage(const std::exception& e);

namespace json_text_detail {

// A char iterator that tells the reader how far the parser has read, so that problems found
// between tokens (a repeated key) get a position too.
class CountingIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        if (furthest_ && at_ > *furthest_) *furthest_ = at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

  private:
    const char* at_ = nullptr;
    const char** furthest_ = nullptr;
};

template <typename Json>
class Reader {
  public:
    using Int = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    Reader(std::string_view text, Json& root, const JsonTextLimits& limits)
        : text_(text), root_(root), limits_(limits), furthest_(text.data()) {}

    std::optional<JsonTextError> Run() {
        CountingIterator first(text_.data(), &furthest_);
        CountingIterator last(text_.data() + text_.size(), nullptr);
        bool ok = Json::sax_parse(first, last, this);
        if (!ok && !error_) {
            malformed_ = true;
            Fail(Consumed(), "not JSON");
        }
        return error_;
    }

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Int v) { return Add(Json(v)); }
    bool number_unsigned(Unsigned v) { return Add(Json(v)); }
    bool number_float(Float v, const String&) { return Add(Json(v)); }
    bool string(String& v) { return Add(Json(std::move(v))); }
    bool binary(Binary& v) { return Add(Json(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object(), true); }
    bool start_array(std::size_t) { return Open(Json::array(), false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(String& k) {
        Frame& frame = frames_.back();
        if (!frame.keys.insert(k).second) {
            frame.key = k;
            // The parser has just read the key's closing quote.
            return Fail(Consumed() - 1, "key written twice in one object");
        }
        frame.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) {
        malformed_ = true;
        // A number out of range is pointed at from its start; a syntax error at the character
        // the parser stopped on.
        size_t at = position == 0 ? 0 : position - 1;
        if (e.id == 406 && token.size() <= position) at = position - token.size();
        return Fail(at, JsonExceptionMessage(e));
    }

  private:
    struct Frame {
        Json* container;
        bool object;
        String key;
        size_t count = 0;
        std::unordered_set<String> keys;
    };

    size_t Consumed() const { return static_cast<size_t>(furthest_ - text_.data()); }

    // Where the next value goes.
    Json* Slot() {
        if (frames_.empty()) return &root_;
        Frame& frame = frames_.back();
        ++frame.count;
        if (frame.object) return &(*frame.container)[frame.key];
        frame.container->push_back(Json());
        return &frame.container->back();
    }
    bool Add(Json value) {
        *Slot() = std::move(value);
        return true;
    }
    bool Open(Json value, bool object) {
        if (static_cast<int>(frames_.size()) >= limits_.maxDepth)
            return Fail(Consumed() - 1,
                        "nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        Json* slot = Slot();
        *slot = std::move(value);
        frames_.push_back(Frame{slot, object, {}, 0, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }

    std::string Path() const {
        std::string out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            bool innermost = i + 1 == frames_.size();
            if (f.object) {
                if (f.keys.empty()) break;
                if (!out.empty()) out += '.';
                out += f.key;
            } else {
                // An outer list already counts the element being read; the innermost one not yet.
                size_t index = innermost ? f.count : f.count - 1;
                out += '[' + std::to_string(index) + ']';
            }
        }
        return out;
    }

    bool Fail(size_t offset, std::string message) {
        if (error_) return false;
        JsonTextError e;
        e.path = Path();
        e.message = std::move(message);
        e.malformed = malformed_;
        LineColumnAt(text_, offset, e.line, e.column);
        error_ = std::move(e);
        return false;
    }

    std::string_view text_;
    Json& root_;
    const JsonTextLimits& limits_;
    const char* furthest_;
    std::vector<Frame> frames_;
    std::optional<JsonTextError> error_;
    bool malformed_ = false;
};

}  // namespace json_text_detail

template <typename Json>
std::optional<JsonTextError> ParseJsonText(std::string_view text, Json& out,
                                           const JsonTextLimits& limits = {}) {
    out = Json();
    if (text.size() > limits.maxBytes) {
        JsonTextError e;
        e.message = "file of " + std::to_string(text.size()) + " bytes, larger than the " +
                    std::to_string(limits.maxBytes) + " allowed";
        return e;
    }
    std::optional<JsonTextError> error;
    try {
        error = json_text_detail::Reader<Json>(text, out, limits).Run();
    } catch (const std::exception& e) {
        // The reader throws nothing itself; kept so that no nlohmann error kind ever escapes.
        error = JsonTextError{"", JsonExceptionMessage(e), 0, 0, true};
    }
    if (error) out = Json();
    return error;
}

}  // namespace engine
