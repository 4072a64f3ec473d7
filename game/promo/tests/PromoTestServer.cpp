#include "game/promo/tests/PromoTestServer.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/promo/MAppmodel.h"
#include "game/promo/UIDating.h"
#include "game/promo/UIDtBtn.h"

extern char** environ;

namespace promotest {

PromoTestServer* PromoTest::server_ = nullptr;

PromoTestServer::PromoTestServer(std::vector<std::string> command) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv{const_cast<char*>("python3")};
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    if (out && std::fscanf(out, "%d", &port_) != 1) port_ = 0;
    if (out) std::fclose(out);
}

PromoTestServer::~PromoTestServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string PromoTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int PromoTestServer::refusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

void PromoTest::SetUpTestSuite() { server_ = new PromoTestServer(); }

void PromoTest::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void PromoTest::SetUp() {
    GameSceneTest::SetUp();
    ASSERT_GT(server_->port(), 0) << "the local promotion server did not start";
    engine::HttpClient::destroyInstance();
    engine::HttpClient::Limits limits;
    limits.connectTimeoutSeconds = 2;
    limits.totalTimeoutSeconds = 2;
    engine::HttpClient::getInstance()->setLimits(limits);
    PromoData::forget();
    PromoData::setServerBase(server_->url("/good/"));
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(engine::FileUtils::instance().writablePath())) {
        std::string ending = entry.path().extension().string();
        if (ending == ".png" || ending == ".jpg") fs::remove(entry.path());
    }
}

void PromoTest::TearDown() {
    // Pending requests hold panels and icons: they go before the scene graph does.
    engine::HttpClient::destroyInstance();
    GameSceneTest::TearDown();
}

bool PromoTest::waitForHttp(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::HttpClient::getInstance()->pendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    return true;
}

void PromoTest::startWithButton() {
    engine::Scene* scene = engine::Scene::create();
    UIDtBtn::PopDating(scene);
    if (!engine::Director::getInstance()->getRunningScene()) {
        start(scene);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
}

UIDating* PromoTest::pressMoreApps() {
    engine::Node* button = findTag(UIDtBtn::kButtonTag);
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    int before = panelCount();
    tapNode(button);
    EXPECT_EQ(panelCount(), before + 1);
    return panel();
}

UIDating* PromoTest::panel() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UIDating* last = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<UIDating*>(child)) last = found;
    return last;
}

int PromoTest::panelCount() const {
    int count = 0;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (dynamic_cast<UIDating*>(child)) ++count;
    return count;
}

int PromoTest::requestsSent() const {
    int count = 0;
    for (const auto& e : events("log"))
        if (e.value("text", "") == "loadNetApp...request from server!") ++count;
    return count;
}

std::vector<int> PromoTest::adCodes() const {
    std::vector<int> codes;
    for (const auto& call : host->callsOf("showOrHideAd"))
        codes.push_back(std::get<int>(call.args.at(0)));
    return codes;
}

}  // namespace promotest
