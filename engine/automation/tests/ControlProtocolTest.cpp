// The control protocol end to end, through the real binary running the engine demo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <SDL.h>
#include <SDL_image.h>

#include "LumafieldProcess.h"
#include "engine/automation/detail/LimitedLine.h"
#include "engine/automation/detail/ReplacingWrite.h"
#include "testsupport/TempDir.h"

namespace engine::testing {
namespace {

using json = nlohmann::json;

// Searches depth first and tests a node before its children, so the outermost match wins. The
// result points into the JSON passed in, which must outlive it; null means that no node has the
// name.
const json* findNamed(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"]) {
        if (const json* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

// Copies the events of one kind in their recorded order. An answer without an "events" array gives
// an empty list, so a test can go straight to its check.
std::vector<json> eventsOf(const json& answer, const std::string& ev) {
    std::vector<json> out;
    for (const auto& e : answer.value("events", json::array())) {
        if (e.value("ev", "") == ev) out.push_back(e);
    }
    return out;
}

// Gives each test its own folder and the arguments for a headless game under command control. The
// tests start the process themselves, because window size and start scene differ between them.
class ControlProtocolTest : public ::testing::Test {
protected:
    std::vector<std::string> args(const std::string& window = "960x540") {
        return {"--headless", "--control",
                "--window",   window,
                "--data-dir", dir_.file("data"),
                "--assets",   dir_.file("assets"),
                "--trace",    dir_.file("trace.jsonl"),
                "--clock",    "1700000000"};
    }
    // A fixture member outlives the locals of a test body, so the folder is still there while a
    // game process object is being destroyed.
    testsupport::TempDir dir_;
};

TEST_F(ControlProtocolTest, TimeDumpTapAndEvents) {
    LumafieldProcess game(args());

    json a = game.send("advance 1");
    // The checks below index into the answer by key, so the test stops here if it is not an
    // object.
    ASSERT_TRUE(a.is_object()) << "no answer";
    EXPECT_EQ(a["ok"], true);
    EXPECT_NEAR(a["t"].get<double>(), 1.0, 1e-6);
    // Thirty frames of 1/60 s add 0.5 s to the 1.0 s already run.
    EXPECT_NEAR(game.send("frames 30")["t"].get<double>(), 1.5, 1e-6);

    json dump = game.send("dump");
    ASSERT_EQ(dump["ok"], true) << dump;
    EXPECT_EQ(dump["scene"], "DemoLayer");
    const json& tree = dump["tree"];
    EXPECT_EQ(tree["type"], "Scene");
    ASSERT_FALSE(tree["children"].empty());
    EXPECT_EQ(tree["children"][0]["type"], "DemoLayer");
    // The pointer leads into the dump above, which therefore has to stay alive and unchanged while
    // the button is checked.
    const json* go = findNamed(tree, "go");
    ASSERT_NE(go, nullptr);
    for (const char* key : {"type", "tag", "name", "visible", "x", "y", "world", "scale", "opacity",
                            "texture", "animation", "children"}) {
        EXPECT_TRUE(go->contains(key)) << key;
    }
    EXPECT_EQ((*go)["type"], "Sprite");
    EXPECT_EQ((*go)["tag"], 1);
    EXPECT_EQ((*go)["visible"], true);
    EXPECT_EQ((*go)["texture"], "demo:disc");
    EXPECT_EQ((*go)["x"], 480);
    EXPECT_EQ((*go)["y"], 110);
    // The box is [x, y, width, height]. Its width is compared with the scale from the same dump,
    // so the two belong to the same moment. Left edge plus half the width must give 480, and
    // bottom plus half the height 110, which is the node's own position.
    const json& w = (*go)["world"];
    double scale = (*go)["scale"].get<double>();
    EXPECT_NEAR(w[2].get<double>(), 120 * scale, 0.01);
    EXPECT_NEAR(w[0].get<double>() + w[2].get<double>() / 2, 480, 0.01);
    EXPECT_NEAR(w[1].get<double>() + w[3].get<double>() / 2, 110, 0.01);

    // Takes everything recorded since the start, which also empties the buffer for the input
    // checks that follow.
    json start = game.send("events");
    ASSERT_EQ(start["ok"], true);
    auto audio = eventsOf(start, "audio");
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[0]["op"], "bg_volume");
    EXPECT_EQ(audio[0]["volume"], 0.5);
    EXPECT_EQ(audio[1]["op"], "bg_play");
    EXPECT_EQ(audio[1]["file"], "snd/home.mp3");
    EXPECT_EQ(audio[1]["loop"], true);
    EXPECT_TRUE(game.send("events")["events"].empty()) << "events are handed out once";

    // A press that slides off the button does nothing; a tap on it turns the page.
    EXPECT_EQ(game.send("down 480 110")["ok"], true);
    EXPECT_EQ(game.send("move 700 300")["ok"], true);
    EXPECT_EQ(game.send("up 700 300")["ok"], true);
    EXPECT_EQ(game.send("advance 0.5")["ok"], true);
    // Half a second has passed since the release, so a scene change set off by it would have shown
    // up by now.
    EXPECT_TRUE(eventsOf(game.send("events"), "scene").empty());

    EXPECT_EQ(game.send("tap 480 110")["ok"], true);
    json afterTap = game.send("events");
    auto scenes = eventsOf(afterTap, "scene");
    ASSERT_EQ(scenes.size(), 1u) << afterTap;
    EXPECT_EQ(scenes[0]["name"], "DemoSecondLayer");
    EXPECT_EQ(scenes[0]["transition"], "page_turn_forward");
    // The clock stood at 1.5 s, the advance after the slide made it 2.0 s, and the tap itself runs
    // one more frame of 1/60 s.
    EXPECT_NEAR(scenes[0]["t"].get<double>(), 2.0 + 1.0 / 60, 1e-6);
    // Other log lines and sounds may come between, so the whole list is searched and no position
    // is assumed.
    bool clicked = false, effect = false;
    for (const auto& e : eventsOf(afterTap, "log"))
        clicked |= e["text"] == "DemoLayer>>>>>>>>>>>>>>>>>> click";
    for (const auto& e : eventsOf(afterTap, "audio"))
        effect |= e["op"] == "fx_play" && e["file"] == "snd/click.mp3";
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(effect);

    // One second lets the page turn finish before the dump is asked which scene is showing.
    game.send("advance 1");
    EXPECT_EQ(game.send("dump")["scene"], "DemoSecondLayer");
    json quit = game.send("quit");
    EXPECT_EQ(quit["ok"], true);
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(ControlProtocolTest, BadCommandsAnswerErrorsAndTheGameGoesOn) {
    LumafieldProcess game(args());
    // Covers empty and unknown commands, wrong case, missing and surplus arguments, text or
    // fractions where a number or a whole number is needed, negative and huge values, and a move
    // or release with no touch down.
    const char* bad[] = {"",
                         "   ",
                         "jump",
                         "ADVANCE 1",
                         "advance",
                         "advance x",
                         "advance -1",
                         "advance 1 2",
                         "advance nan",
                         "advance 1e9",
                         "frames 1.5",
                         "frames -3",
                         "tap 1",
                         "tap a b",
                         "tap 1 2 3",
                         "drag 1 2 3 4",
                         "key",
                         "key nosuchkey",
                         "key back now",
                         "move 5 5",
                         "up 5 5",
                         "dump now",
                         "events 1",
                         "quit please",
                         "screenshot",
                         "background 1"};
    for (const char* command : bad) {
        json a = game.send(command);
        ASSERT_TRUE(a.is_object()) << "no answer to '" << command << "'";
        EXPECT_EQ(a["ok"], false) << command;
        EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty()) << command;
    }
    // These four run in order on one touch: the first press holds, a second press and a tap are
    // refused meanwhile, and the release still finds the first one.
    EXPECT_EQ(game.send("down 10 10")["ok"], true);
    EXPECT_EQ(game.send("down 10 10")["ok"], false);  // one touch at a time
    EXPECT_EQ(game.send("tap 10 10")["ok"], false);
    EXPECT_EQ(game.send("up 10 10")["ok"], true);

    json a = game.send("advance 0.5");
    EXPECT_EQ(a["ok"], true);
    // Exactly 0.5 s shows that none of the refused commands moved the clock, nor did the press and
    // release.
    EXPECT_NEAR(a["t"].get<double>(), 0.5, 1e-6);
    json d = game.send("drag 100 100 300 300 0.5");
    EXPECT_EQ(d["ok"], true);
    // The last argument of the drag is its duration, so 0.5 s is added to 0.5 s.
    EXPECT_NEAR(d["t"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(game.send("dump")["scene"], "DemoLayer");
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(ControlProtocolTest, BackgroundFreezesTimeAndPausesTheMusic) {
    LumafieldProcess game(args());
    game.send("advance 1");
    // Throws away the events of the start, so that the list compared at the end holds only what
    // the background and foreground commands caused.
    game.send("events");

    EXPECT_EQ(game.send("background")["ok"], true);
    json frozen = game.send("advance 2");
    // The advance is answered, but the clock stays at 1.0 s. The next second in the foreground
    // then gives 2.0 s; if the frozen time had been made up, it would be 4.0 s.
    EXPECT_NEAR(frozen["t"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(game.send("foreground")["ok"], true);
    EXPECT_NEAR(game.send("advance 1")["t"].get<double>(), 2.0, 1e-6);

    std::vector<std::string> ops;
    for (const auto& e : eventsOf(game.send("events"), "audio")) ops.push_back(e["op"]);
    // Comparing the whole list also rules out a second pause or the music being started afresh.
    EXPECT_EQ(ops, (std::vector<std::string>{"bg_pause", "bg_resume"}));
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(ControlProtocolTest, ScreenshotWritesAPngOfTheFrame) {
    struct Case {
        const char* window;
        int buttonX;  // the button sits in the middle of the visible width
    };
    // Half of each width is the button's place: 960 / 2 = 480 and 720 / 2 = 360. The height is the
    // same in both, so the button's y does not change.
    for (const Case& c : {Case{"960x540", 480}, Case{"720x540", 360}}) {
        SCOPED_TRACE(c.window);
        LumafieldProcess game(args(c.window));
        game.send("advance 0.5");
        json dump = game.send("dump");
        EXPECT_EQ((*findNamed(dump["tree"], "go"))["x"], c.buttonX);

        std::string png =
            dir_.file(std::string("shot ") + c.window + ".png");  // a space in the path
        // The path is sent without quotes, so the space in it must not split it into two
        // arguments.
        json shot = game.send("screenshot " + png);
        EXPECT_EQ(shot["ok"], true) << shot;
        EXPECT_NEAR(game.send("advance 0")["t"].get<double>(), 0.5, 1e-6)
            << "a picture takes no time";

        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(image, nullptr);
        // stoi stops at the "x", so "960x540" gives 960.
        EXPECT_EQ(image->w, std::stoi(c.window));
        EXPECT_EQ(image->h, 540);
        auto pixel = [image](int x, int y) {
            Uint8 r, g, b, a;
            // The pitch counts bytes per row and may include padding; divided by the 4 bytes of a
            // pixel it gives the step from one row to the next.
            SDL_GetRGBA(static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x],
                        image->format, &r, &g, &b, &a);
            return std::vector<int>{r, g, b};
        };
        // The game counts y upwards and the picture counts rows downwards, so the button at y 110
        // is found in row 540 - 110 = 430.
        EXPECT_EQ(pixel(c.buttonX, 540 - 110),
                  (std::vector<int>{80, 200, 90}));                  // the green button
        EXPECT_EQ(pixel(40, 40), (std::vector<int>{90, 160, 230}));  // the sky
        SDL_FreeSurface(image);

        // The folder does not exist. The game must answer with an error and still obey the quit
        // that follows.
        EXPECT_EQ(game.send("screenshot " + dir_.file("no/such/dir/x.png"))["ok"], false);
        game.send("quit");
        EXPECT_EQ(game.wait(), 0);
    }
}

// Gives red, green and blue at a point counted from the top left, or an empty list if the picture
// cannot be loaded. The point is not checked against the size, so it has to lie inside the
// picture.
std::vector<int> pixelOf(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Uint8 r, g, b, a;
    Uint32 value = static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x];
    SDL_GetRGBA(value, image->format, &r, &g, &b, &a);
    SDL_FreeSurface(image);
    return {r, g, b};
}

// A tool's first command comes before any frame has run: it must already see the scene.
TEST_F(ControlProtocolTest, FirstSceneIsInPlaceBeforeTheFirstFrame) {
    // The empty name stands for a start without --scene, where the game's own first scene is
    // expected.
    for (const char* scene : {"", "DemoSecondLayer"}) {
        SCOPED_TRACE(scene);
        std::vector<std::string> a = args();
        if (*scene) a.insert(a.end(), {"--scene", scene});
        LumafieldProcess game(a);
        json dump = game.send("dump");
        ASSERT_EQ(dump["ok"], true) << dump;
        EXPECT_EQ(dump["scene"], *scene ? scene : "DemoLayer");
        std::string png = dir_.file("first.png");
        ASSERT_EQ(game.send("screenshot " + png)["ok"], true);
        EXPECT_NE(pixelOf(png, 40, 40), (std::vector<int>{0, 0, 0}));  // the scene's art, not black
        // The clock is still at 0, so neither the dump nor the screenshot had to run game time to
        // get the scene in place.
        EXPECT_NEAR(game.send("advance 0")["t"].get<double>(), 0, 1e-9);
        game.send("quit");
        EXPECT_EQ(game.wait(), 0);
    }
}

TEST_F(ControlProtocolTest, ScreenshotThatCannotBeWrittenAnswersTheError) {
    LumafieldProcess game(args());
    game.send("advance 0.1");
    // /dev/full is a device and not a regular file, a kind of target that replaceFileWith turns
    // down before it writes.
    json full = game.send("screenshot /dev/full");
    EXPECT_EQ(full["ok"], false) << full;
    EXPECT_TRUE(full.contains("error")) << full;
    // A NUL would cut the name short: the game must not write "cut" instead of "cut\0.png".
    json nul = game.send("screenshot " + dir_.file("cut") + std::string("\0.png", 5));
    // The explicit length of 5 keeps the NUL in the string; built from the literal alone, the
    // added part would be empty and the command would name plain "cut".
    EXPECT_EQ(nul["ok"], false) << nul;
    EXPECT_FALSE(std::filesystem::exists(dir_.file("cut")));
    EXPECT_EQ(game.send("advance 0.1")["ok"], true);
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

// Reads the file byte for byte. A missing file gives an empty string, just as an empty file does.
std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A screenshot never writes through a link or into a fifo or device, and the game answers
// at once and goes on (a fifo used to hold it for ever, with `quit` never read).
TEST_F(ControlProtocolTest, ScreenshotsGoOnlyToRegularFilesAndNeverThroughALink) {
    namespace fs = std::filesystem;
    // Nothing opens this fifo for reading, so a plain open for writing would block.
    std::string fifo = dir_.file("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string victim = dir_.file("victim.txt");
    std::ofstream(victim) << "precious";
    std::string link = dir_.file("link.png");
    fs::create_symlink(victim, link);
    std::string folder = dir_.file("folder.png");
    fs::create_directory(folder);

    LumafieldProcess game(args());
    game.send("advance 0.1");
    for (const std::string& target : {fifo, link, folder}) {
        SCOPED_TRACE(target);
        json shot = game.send("screenshot " + target);
        ASSERT_TRUE(shot.is_object()) << "no answer";
        EXPECT_EQ(shot["ok"], false) << shot;
    }
    // The refusals alone do not prove enough: the linked file must keep its text, and link and
    // fifo must still be what they were, not replaced by a renamed picture.
    EXPECT_EQ(textOf(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    // An old screenshot is replaced whole, and nothing is left beside it.
    std::string png = dir_.file("shot.png");
    std::ofstream(png) << "old";
    EXPECT_EQ(game.send("screenshot " + png)["ok"], true);
    // pixelOf gives an empty list for a file it cannot load, so any colour at all proves that a
    // real picture took the place of "old".
    EXPECT_NE(pixelOf(png, 40, 40), std::vector<int>{});
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    EXPECT_EQ(game.send("advance 0.1")["ok"], true);
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

// A failed write keeps the file that was there, and leaves no temporary file.
TEST(ReplacingWriteTest, AFailedWriteKeepsTheOldFile) {
    testsupport::TempDir dir;
    std::string target = dir.file("shot.png");
    std::ofstream(target) << "old";
    std::string error;
    std::string written;
    EXPECT_FALSE(replaceFileWith(
        target,
        [&written](const std::string& temp) {
            // Keeps the temporary path, which only the callback gets to see, so that the test can
            // check afterwards that the file is gone.
            written = temp;
            std::ofstream(temp) << "half";
            return false;
        },
        error));
    EXPECT_EQ(textOf(target), "old");
    EXPECT_FALSE(written.empty());
    EXPECT_FALSE(std::filesystem::exists(written));
    // The callback gave no reason of its own, so this text is the general one that replaceFileWith
    // fills in.
    EXPECT_FALSE(error.empty());
    // The string still holds the earlier reason, since success does not clear it; only the return
    // value counts. The stream is a temporary that closes at the end of its expression, so "new"
    // is fully written before the rename.
    EXPECT_TRUE(replaceFileWith(
        target, [](const std::string& temp) { return bool(std::ofstream(temp) << "new"); }, error));
    EXPECT_EQ(textOf(target), "new");
}

// A line over the limit is answered with an error, not held in memory, and the next
// command is read as usual.
TEST_F(ControlProtocolTest, AnOverlongLineIsAnsweredWithAnErrorAndTheGameGoesOn) {
    LumafieldProcess game(args());
    // Three times 1048576 digits are well over the limit, and the newline comes only after them.
    game.write("advance " + std::string(3 * 1024 * 1024, '1') + "\n");
    std::string line;
    ASSERT_TRUE(game.readLine(line));
    json answer = json::parse(line, nullptr, false);
    EXPECT_EQ(answer["ok"], false) << line;
    // A number this large could be refused for its value too, so the text of the error is checked
    // for the length limit.
    EXPECT_NE(answer.value("error", "").find("longer than 1048576 bytes"), std::string::npos);
    // There must be one answer for the whole long line. If its tail were taken as another command,
    // that answer would be read here in place of the time.
    EXPECT_NEAR(game.send("advance 0.5")["t"].get<double>(), 0.5, 1e-6);
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

TEST(LimitedLineTest, LinesUpToTheLimitAreReadAndLongerOnesDroppedWhole) {
    // With a limit of 4 this gives a short line, one of ten bytes, one of exactly 4, an empty one,
    // and a last one that ends without a newline.
    std::istringstream in("abc\n" + std::string(10, 'x') + "\nabcd" + "\n\nlast");
    std::string line;
    EXPECT_EQ(readLimitedLine(in, line, 4), LineRead::Line);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(readLimitedLine(in, line, 4), LineRead::TooLong);
    EXPECT_EQ(line, "");
    EXPECT_EQ(readLimitedLine(in, line, 4), LineRead::Line);
    EXPECT_EQ(line, "abcd");
    EXPECT_EQ(readLimitedLine(in, line, 4), LineRead::Line);
    // An empty string comes back for this line as well as for the dropped one; only the result
    // tells them apart.
    EXPECT_EQ(line, "");
    EXPECT_EQ(readLimitedLine(in, line, 4), LineRead::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(readLimitedLine(in, line, 4), LineRead::End);
}

// A device delivers no touches or keys to an application in the background.
TEST_F(ControlProtocolTest, InputBetweenBackgroundAndForegroundIsDropped) {
    LumafieldProcess game(args());
    game.send("advance 1");
    // Clears the scene event of the start, so that the later checks see only changes made by
    // input.
    game.send("events");
    EXPECT_EQ(game.send("down 480 110")["ok"], true);  // on the button
    game.send("background");
    for (const char* input :
         {"tap 480 110", "down 480 110", "up 480 110", "drag 480 110 480 120 0.1", "key back"}) {
        json a = game.send(input);
        // Dropped input is not an error: the answer is ok with a "dropped" mark, so a tool can
        // tell it from a bad command.
        EXPECT_EQ(a["ok"], true) << input << ": " << a;
        EXPECT_EQ(a["dropped"], true) << input << ": " << a;
    }
    game.send("foreground");
    // The press that was down when the game left the screen was cancelled, not released.
    EXPECT_EQ(game.send("up 480 110")["ok"], false);
    game.send("advance 1");
    json after = game.send("events");
    EXPECT_TRUE(eventsOf(after, "scene").empty()) << after;
    EXPECT_EQ(game.send("dump")["scene"], "DemoLayer");  // the back key did not end it
    // The mark may be absent from the answer to input that was delivered, so a missing key is read
    // as false.
    EXPECT_EQ(game.send("tap 480 110").value("dropped", false), false);
    game.send("advance 0.1");
    // The same tap now changes the scene once, which shows that the button works and that the
    // earlier silence came from the dropped input.
    EXPECT_EQ(eventsOf(game.send("events"), "scene").size(), 1u);
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(ControlProtocolTest, TraceFileHoldsEveryEventAndEndsWithExit) {
    {
        // The process is waited for and its object destroyed within this block, so the trace is
        // complete before it is read.
        LumafieldProcess game(args());
        game.send("advance 1");
        game.send("tap 480 110");
        game.send("advance 1");
        game.send("quit");
        ASSERT_EQ(game.wait(), 0);
    }
    std::ifstream trace(dir_.file("trace.jsonl"));
    std::vector<json> events;
    for (std::string line; std::getline(trace, line);) {
        // With exceptions turned off, a broken line comes back as a discarded value, and the test
        // can print the line that failed.
        json e = json::parse(line, nullptr, false);
        ASSERT_FALSE(e.is_discarded()) << line;
        ASSERT_TRUE(e.contains("t") && e.contains("ev")) << line;
        events.push_back(e);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "exit");
    // One second, one frame of 1/60 s for the tap and another second make up the time of the last
    // event.
    EXPECT_NEAR(events.back()["t"].get<double>(), 2.0 + 1.0 / 60, 1e-6);
    int logs = 0, scenes = 0;
    for (const auto& e : events) {
        // A comparison adds 0 or 1, so both kinds are counted in one pass.
        logs += e["ev"] == "log";
        scenes += e["ev"] == "scene";
    }
    EXPECT_GT(logs, 0);
    EXPECT_EQ(scenes, 2);  // the first scene and the page turn
}

TEST_F(ControlProtocolTest, EndOfInputEndsTheRun) {
    LumafieldProcess game(args());
    // The command is written without waiting and the input closed behind it: what was already sent
    // must still be answered before the run ends with status 0.
    game.write("advance 0.1\n");
    game.closeInput();
    std::string line;
    ASSERT_TRUE(game.readLine(line));
    EXPECT_EQ(json::parse(line)["ok"], true);
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(ControlProtocolTest, BackKeyEndsTheDemoCleanly) {
    LumafieldProcess game(args());
    game.send("advance 0.5");
    EXPECT_EQ(game.send("key back")["ok"], true);
    // The game asked to end: the process stops after the frame that takes it down.
    game.write("advance 1\n");
    // No set answer is expected once the game has asked to end, so the output is just read to its
    // end and the exit status decides.
    game.closeInput();
    game.readAll();
    EXPECT_EQ(game.wait(), 0);
}

}  // namespace
}  // namespace engine::testing
