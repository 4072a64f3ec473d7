/*
 * Writes and reads the property list that describes a sprite sheet: a "frames" dict with one
 * rectangle per name and a "metadata" dict with the version and sheet size. In a plist dict a key
 * and its value are neighbouring elements, so both directions depend on that order. writePlist and
 * readPlist must agree on the key names and on version 1.
 */
#include "tools/assetc/PlistWriter.h"

#include <pugixml.hpp>

#include <sstream>

namespace assetc {

namespace {

// The value must directly follow its key, as position is all that links them.
void addInteger(pugi::xml_node dict, const char* key, int value) {
    dict.append_child("key").text() = key;
    dict.append_child("integer").text() = value;
}

// Reads <key>k</key><integer>v</integer> pairs of one dict.
std::map<std::string, int> readIntegers(pugi::xml_node dict) {
    std::map<std::string, int> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The next element of any name is taken, and pairs whose value is not an integer are left
        // out.
        pugi::xml_node value = key.next_sibling();
        if (std::string(value.name()) == "integer") out[key.text().get()] = value.text().as_int();
    }
    return out;
}

}  // namespace

std::string writePlist(const std::map<std::string, PackRect>& frames, int width, int height) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node top = plist.append_child("dict");
    top.append_child("key").text() = "frames";
    pugi::xml_node framesDict = top.append_child("dict");
    // The map iterates in name order, so the same frames give the same text whatever order they
    // were added in.
    for (const auto& [name, r] : frames) {
        framesDict.append_child("key").text() = name.c_str();
        pugi::xml_node f = framesDict.append_child("dict");
        addInteger(f, "x", r.x);
        addInteger(f, "y", r.y);
        addInteger(f, "width", r.width);
        addInteger(f, "height", r.height);
    }
    top.append_child("key").text() = "metadata";
    pugi::xml_node meta = top.append_child("dict");
    addInteger(meta, "version", 1);
    addInteger(meta, "width", width);
    addInteger(meta, "height", height);
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

std::optional<PlistData> readPlist(const std::string& xml) {
    pugi::xml_document doc;
    // Returns nothing for XML that does not parse; the check below does the same for a document
    // without a plist dict.
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node top = doc.child("plist").child("dict");
    if (!top) return std::nullopt;
    PlistData data;
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        std::string k = key.text().get();
        pugi::xml_node value = key.next_sibling();
        if (k == "metadata") {
            auto m = readIntegers(value);
            // Looking up an absent key in the map gives 0, so metadata without a version fails the
            // version test at the end.
            data.version = m["version"];
            data.width = m["width"];
            data.height = m["height"];
        } else if (k == "frames") {
            for (pugi::xml_node fk = value.child("key"); fk; fk = fk.next_sibling("key")) {
                auto m = readIntegers(fk.next_sibling());
                // A field missing from a frame likewise reads as 0, and a repeated frame name
                // keeps the last rectangle.
                data.frames[fk.text().get()] = PackRect{m["x"], m["y"], m["width"], m["height"]};
            }
        }
    }
    if (data.version != 1) return std::nullopt;
    return data;
}

}  // namespace assetc
