/*
 * Writes the source tree that tests build assets from, with small helpers to write and read text
 * files. writeFixtureSources sends everything through writeText and draws its pictures with
 * circleSvg. The files refer to each other by name, so renaming a picture, tag, bone or animation
 * in one place means changing the others too. SDL_image is started by a namespace-scope constant,
 * without a call from the tests.
 */
#include "tools/assetc/tests/SourceTree.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetc::test {

namespace {

// The fixture pictures are written through SDL_image.
[[maybe_unused]] const bool imagesReady = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0;

}  // namespace

// Parent folders are created first because an ofstream does not make them. The stream is a
// temporary, so the file is flushed and closed before the function returns.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string,
// not an error.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Integer division places the circle: 120 x 80 gives centre 60,40 and radius 26, which leaves a
// margin on every side.
std::string circleSvg(int w, int h, const std::string& colour) {
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">"
      << "<circle cx=\"" << w / 2 << "\" cy=\"" << h / 2 << "\" r=\"" << std::min(w, h) / 3
      << "\" fill=\"" << colour << "\"/></svg>";
    return s.str();
}

void writeFixtureSources(const std::filesystem::path& src) {
    writeText(src / "pictures/comm/musicOn.ruvex.svg", circleSvg(64, 64, "#ff8800"));
    writeText(src / "pictures/comm/musicOn.png.alias", "comm/musicOn.ruvex\n");
    writeText(src / "pictures/gmore/dt/bg.rxjpg.svg", circleSvg(70, 45, "#3388ff"));
    writeText(src / "pictures/picLMF/bg/home.png.svg", circleSvg(128, 54, "#44cc44"));
    writeText(src / "sheets/picLMF/plist/daren.plist/sheet.json", R"({"picture": "daren.png"})");
    writeText(src / "sheets/picLMF/plist/daren.plist/fish1.png.svg", circleSvg(120, 80, "#33cc33"));
    writeText(src / "sheets/picLMF/plist/daren.plist/x1.png.svg", circleSvg(50, 40, "#cc3333"));
    writeText(src / "sheets/picLMF/plist/daren.plist/x2.png.svg", circleSvg(30, 90, "#3333cc"));
    writeText(src / "armatures/T-Rex/parts/trex_body.png.svg", circleSvg(60, 60, "#44bb44"));
    writeText(src / "armatures/T-Rex/parts/trex_head.png.svg", circleSvg(30, 30, "#338833"));
    // Each display name matches a picture in parts without its .svg ending. ValidatorTest removes
    // the second animation by index and expects talk to be gone, so the order counts.
    writeText(src / "armatures/T-Rex/rig.json", R"({ "version": 1, "name": "T-Rex",
      "bones": [
        { "name": "body", "parent": "", "x": 0, "y": 60, "z": 0, "display": "trex_body.png" },
        { "name": "head", "parent": "body", "x": 10, "y": 40, "z": 1, "display": "trex_head.png" } ],
      "animations": [
        { "name": "walk", "frameRate": 24, "loop": true, "duration": 24,
          "tracks": { "head": [ {"frame": 0, "rotation": -5}, {"frame": 24, "rotation": 5} ] } },
        { "name": "talk", "frameRate": 24, "loop": false, "duration": 12, "tracks": {} } ] })");
    // ValidatorTest also reaches widgets by position: tag 249 is the root's first child, and its
    // own children are tag 12 and then tag 774. fish1.png is a frame of the daren sheet, not a
    // file path.
    writeText(src / "layouts/lumacrew/team_kj.json",
              R"({ "version": 1, "designWidth": 960, "designHeight": 540,
      "root": { "type": "Panel", "name": "root", "width": 960, "height": 540, "children": [
        { "type": "ImageView", "tag": 249, "x": 480, "y": 270, "image": "picLMF/bg/home.png", "children": [
          { "type": "ImageView", "tag": 12, "x": 20, "y": 20, "image": "fish1.png", "resourceType": "frame" },
          { "type": "Button", "tag": 774, "x": 60, "y": 20, "normal": "comm/musicOn.ruvex", "pressed": "comm/musicOn.png" } ] },
        { "type": "TextBMFont", "tag": 30, "x": 100, "y": 500, "font": "comm/num.fnt", "text": "0" } ] } })");
    writeText(
        src / "fonts/comm/num.fnt.json",
        R"({"characters": "0123 ", "size": 24, "color": "#ffd23f", "outline": {"color": "#7a3e00", "width": 2}})");
    writeText(src / "required/menus.json", R"({
      "files": ["comm/musicOn.ruvex", "comm/musicOn.png", "gmore/dt/bg.rxjpg", "comm/num.fnt"],
      "layouts": { "lumacrew/team_kj.json": [ {"tag": 249, "type": "ImageView"},
                                              {"tag": 774, "type": "Button", "parentTag": 249} ] } })");
    // This list needs tag 249 only as the parent of tag 12, while menus.json asks for 249 itself.
    writeText(src / "required/story.json", R"({
      "layouts": { "lumacrew/team_kj.json": [ {"tag": 12, "type": "ImageView", "parentTag": 249} ] },
      "armatures": { "T-Rex": ["walk", "talk"] },
      "sheets": { "picLMF/plist/daren.plist": ["fish1.png", "x1.png"] } })");
}

}  // namespace assetc::test
