/*
 * Draws the sprite workload through SFML, with all sprites in one vertex array and one draw call.
 * The constructor opens the window and loads the texture; each frame then recomputes the corners
 * for its time and waits for the GPU before it returns.
 */
#include "SfmlTrack.h"

#include <cstdlib>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

namespace bench {

struct SfmlTrack::Window {
    sf::RenderWindow window;
    sf::Texture texture;
    sf::VertexArray quads{sf::Quads};
};

bool SfmlTrack::available(std::string& why) {
    if (!std::getenv("DISPLAY")) {
        why = "no display (run under xvfb-run)";
        return false;
    }
    return true;
}

SfmlTrack::SfmlTrack(const std::string& picturePath) : window_(new Window) {
    window_->window.create(sf::VideoMode(unsigned(kScreenW), unsigned(kScreenH)), "Lumafield bench",
                           sf::Style::None);
    // With vertical sync on, display could wait for the screen's refresh and the timing would show
    // that instead of the drawing.
    window_->window.setVerticalSyncEnabled(false);
    window_->texture.loadFromFile(picturePath);
    window_->texture.setSmooth(true);
}

SfmlTrack::~SfmlTrack() { delete window_; }

void SfmlTrack::frame(const std::vector<Placement>& sprites, double t) {
    sf::VertexArray& quads = window_->quads;
    // Texture coordinates depend only on the corner, so they are written again only when the
    // sprite count changes.
    if (quads.getVertexCount() != 4 * sprites.size()) {
        quads.resize(4 * sprites.size());
        // In pixels with y down, in the corner order of cornersAt: bottom left, bottom right, top
        // right, top left.
        const sf::Vector2f uv[4] = {{0, 64}, {64, 64}, {64, 0}, {0, 0}};
        for (size_t i = 0; i < quads.getVertexCount(); ++i) quads[i].texCoords = uv[i % 4];
    }
    float x[4], y[4];
    for (size_t i = 0; i < sprites.size(); ++i) {
        cornersAt(sprites[i], t, x, y);
        for (int k = 0; k < 4; ++k) quads[4 * i + k].position = {x[k], y[k]};
    }
    window_->window.clear(sf::Color::Black);
    window_->window.draw(quads, &window_->texture);
    window_->window.display();
    glFinish();
}

}  // namespace bench
