#include "game/promo/PromoList.h"

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// A position that does not fit an int gets none at all (-1) rather than a wrapped one.
int positionOf(double number, bool whole, int64_t asInteger) {
    if (number < INT_MIN || number > INT_MAX) return -1;
    return whole ? static_cast<int>(asInteger) : static_cast<int>(number);
}

// Builds the items of the list's top level as the parser walks it, and stops the parse at
// the first item past the limit, so the rest of the text is never read.
class ItemReader : public nlohmann::json_sax<json> {
public:
    explicit ItemReader(PromoListRead& out) : out_(out) {}

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t v) override {
        return number(static_cast<double>(v), true, v);
    }
    bool number_unsigned(number_unsigned_t v) override {
        // Above INT64_MAX the position is out of an int's range anyway.
        return number(static_cast<double>(v), true,
                      v > static_cast<number_unsigned_t>(INT64_MAX) ? -1 : int64_t(v));
    }
    bool number_float(number_float_t v, const string_t&) override { return number(v, false, 0); }
    bool string(string_t& v) override {
        if (!beginValue()) return false;
        if (depth_ == 2 && key_ == "packagename") current().packagename = v;
        if (depth_ == 2 && key_ == "iconurl") current().iconurl = v;
        return true;
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 2) {
            key_ = k;
            // A key read again counts with its last value, as an object read whole keeps it.
            if (k == "posid") current().posid = 0;
            if (k == "packagename") current().packagename.clear();
            if (k == "iconurl") current().iconurl.clear();
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    bool stopped() const { return stopped_; }
    bool topIsContainer() const { return topIsContainer_; }

private:
    MAppmodel& current() { return out_.apps.back(); }

    // An item starts where a value begins at the top level; past the limit the parse ends.
    bool beginValue() {
        if (depth_ != 1) return true;
        if (out_.apps.size() == PromoListRead::kMaxItems) {
            stopped_ = true;
            return false;
        }
        out_.apps.emplace_back();
        return true;
    }
    bool scalar() { return beginValue(); }
    bool number(double value, bool whole, int64_t asInteger) {
        if (!beginValue()) return false;
        if (depth_ == 2 && key_ == "posid") current().posid = positionOf(value, whole, asInteger);
        return true;
    }
    bool open() {
        if (!beginValue()) return false;
        if (depth_ == 0) topIsContainer_ = true;
        // An item's array holds no keys: its items read as defaults.
        if (depth_ == 1) key_.clear();
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        if (depth_ == 1) key_.clear();
        return true;
    }

    PromoListRead& out_;
    int depth_ = 0;
    std::string key_;
    bool topIsContainer_ = false;
    bool failed_ = false;
    bool stopped_ = false;
};

}  // namespace

PromoListRead readPromoList(std::string_view text) {
    PromoListRead read;
    ItemReader reader(read);
    json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json,
                    /*strict=*/true);
    if (reader.stopped()) {
        read.cut = true;
    } else if (reader.failed() || !reader.topIsContainer() || read.apps.empty()) {
        return {};
    }
    read.usable = true;
    return read;
}
