/*
 * Draws labelled thumbnails of a finished runtime tree onto numbered PNG pages. Three collectors
 * walk the tree and turn what they find into cells, each a label and a drawing function;
 * writePages lays the cells out in a grid, runs their drawing functions in parallel and writes one
 * page at a time. The cells refer to the one TreePictures made in writeContactSheets, so it has to
 * outlive the drawing.
 */
#include "tools/assetc/ContactSheet.h"

#include "tools/assetc/ArmaturePose.h"
#include "tools/assetc/BuildUnit.h"
#include "tools/assetc/FileIo.h"
#include "tools/assetc/LayoutRenderer.h"
#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/PoseRenderer.h"
#include "tools/assetc/Raster.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/SvgRenderer.h"
#include "tools/assetc/TreePictures.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <sstream>

namespace assetc {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The strip below each image; the label's baseline sits 18 pixels into it.
constexpr int kLabelHeight = 30;
constexpr int kGap = 8;
constexpr int kColumns = 6;
constexpr int kRows = 5;

// One labelled thumbnail; draw fills the image area.
struct Cell {
    std::string label;
    // Runs inside parallelFor, on a cell-sized surface that already has the checker background.
    std::function<void(SDL_Surface*)> draw;
};

// Long paths keep their end, which names the file.
std::string fitLabel(const std::string& label, int width) {
    // Allows 7 pixels per character: a 200 pixel cell takes 28, so a longer label keeps its last
    // 25 after the dots.
    size_t maxChars = static_cast<size_t>(width / 7);
    return label.size() <= maxChars ? label : "..." + label.substr(label.size() - (maxChars - 3));
}

// All labels of a page are drawn by one rsvg-convert run.
Surface labelLayer(const std::vector<std::pair<SDL_Point, std::string>>& labels, int w, int h) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\">";
    for (const auto& [at, text] : labels) {
        svg << "<text x=\"" << at.x << "\" y=\"" << at.y
            << "\" font-family=\"DejaVu Sans\" font-size=\"12\" "
            << "fill=\"#202020\" xml:space=\"preserve\">" << xmlEscape(text) << "</text>";
    }
    svg << "</svg>";
    return renderSvgTextToSurface(svg.str());
}

// Writes section-001.png, section-002.png and so on. An empty list of cells writes nothing and
// counts as success.
bool writePages(const std::string& section, const std::vector<Cell>& cells, int cellW, int cellH,
                const fs::path& outDir, int jobs) {
    const size_t perPage = kColumns * kRows;
    bool ok = true;
    for (size_t first = 0, page = 1; first < cells.size(); first += perPage, ++page) {
        size_t count = std::min(perPage, cells.size() - first);
        // Rounds up, so 7 cells take 2 rows. A page with fewer cells than kColumns is only as wide
        // as those cells need.
        int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        int columns = static_cast<int>(std::min<size_t>(kColumns, count));
        // One gap before each cell and one after the last: six cells of 200 give 6 * 208 + 8 =
        // 1256 pixels.
        int pageW = columns * (cellW + kGap) + kGap;
        int pageH = rows * (cellH + kLabelHeight + kGap) + kGap;
        Surface sheet = createSurface(pageW, pageH);
        SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
        // Each task fills only its own slot; the shared sheet is put together afterwards on the
        // calling thread.
        std::vector<Surface> drawn(count);
        parallelFor(count, jobs, [&](size_t i) {
            drawn[i] = createSurface(cellW, cellH);
            fillChecker(drawn[i].get());
            cells[first + i].draw(drawn[i].get());
            return true;
        });
        std::vector<std::pair<SDL_Point, std::string>> labels;
        for (size_t i = 0; i < count; ++i) {
            int x = kGap + static_cast<int>(i % kColumns) * (cellW + kGap);
            int y = kGap + static_cast<int>(i / kColumns) * (cellH + kLabelHeight + kGap);
            placeSurface(drawn[i].get(), sheet.get(), x, y);
            labels.push_back({{x + 2, y + cellH + 18}, fitLabel(cells[first + i].label, cellW)});
        }
        // When the labels cannot be rendered, the page is still written without them.
        if (Surface text = labelLayer(labels, pageW, pageH))
            blendOver(text.get(), sheet.get(), 0, 0);
        char name[64];
        std::snprintf(name, sizeof name, "%s-%03zu.png", section.c_str(), page);
        // The write stands before the && so that an earlier failure does not skip the later pages.
        ok = writePicture(sheet.get(), outDir / name, 0) && ok;
    }
    return ok;
}

// Scales a w x h region to fit the cell, centred; returns the map of region pixels.
Affine fitInto(double w, double h, SDL_Surface* cell) {
    // The limit of 1 keeps small pictures at their own size. A 400 x 100 region in a 200 x 160
    // cell gets scale 0.5 and starts 55 pixels down.
    double s = std::min({cell->w / w, cell->h / h, 1.0});
    return Affine::translate((cell->w - w * s) / 2, (cell->h - h * s) / 2) * Affine::scale(s, s);
}

std::vector<Cell> pictureCells(const fs::path& tree, TreePictures& pictures) {
    std::vector<Cell> cells;
    for (const auto& file : filesBelow(tree)) {
        std::string rel = file.lexically_relative(tree).generic_string();
        // The 2x set shows the same drawings again.
        if (!isPicturePath(rel) || rel.rfind(".assetc/", 0) == 0 ||
            rel.rfind(twicePath(""), 0) == 0)
            continue;
        // The picture is looked up only when the cell is drawn; if there is none, the cell shows
        // the bare checker.
        cells.push_back({rel, [rel, &pictures](SDL_Surface* cell) {
                             PictureRegion p = pictures.file(rel);
                             if (p)
                                 drawTransformed(p.surface, p.rect,
                                                 fitInto(p.rect.w, p.rect.h, cell), cell);
                         }});
    }
    return cells;
}

std::vector<Cell> layoutCells(const fs::path& tree, TreePictures& pictures) {
    std::vector<Cell> cells;
    for (const auto& file : filesBelow(tree)) {
        if (file.extension() != ".json") continue;
        auto j = readJson(file);
        // The extension alone does not make a layout: JSON without a root key is passed over.
        if (!j || !j->is_object() || !j->contains("root")) continue;
        std::string rel = file.lexically_relative(tree).generic_string();
        // The layout is copied into the cell, since j ends with this loop step and drawing comes
        // later.
        cells.push_back({rel, [layout = *j, &pictures](SDL_Surface* cell) {
                             // A 1280-wide screen: the 960 design centred, as the game centres it.
                             double scale = cell->w / 1280.0;
                             renderLayout(layout, pictures, cell, 160 * scale, 0, scale);
                             // One-pixel lines mark both edges of the 960 design; in a 320 pixel
                             // cell the scale is 0.25 and they fall at 40 and 280.
                             SDL_Rect left{int(160 * scale), 0, 1, cell->h},
                                 right{int(1120 * scale), 0, 1, cell->h};
                             SDL_FillRect(cell, &left, SDL_MapRGBA(cell->format, 255, 0, 160, 255));
                             SDL_FillRect(cell, &right,
                                          SDL_MapRGBA(cell->format, 255, 0, 160, 255));
                         }});
    }
    return cells;
}

std::vector<Cell> armatureCells(const fs::path& tree, TreePictures& pictures) {
    std::vector<Cell> cells;
    for (const auto& file : filesBelow(tree / "picLMF" / "ani")) {
        if (file.extension() != ".ExportJson") continue;
        auto text = readFile(file);
        std::vector<std::string> problems;
        auto data = text ? engine::readArmature(*text, problems) : std::nullopt;
        if (!data) continue;
        auto shared = std::make_shared<engine::ArmatureData>(std::move(*data));
        // For hero.ExportJson this is hero0.plist in the same directory, written relative to the
        // tree.
        std::string plist = (file.parent_path() / (file.stem().string() + "0.plist"))
                                .lexically_relative(tree)
                                .generic_string();
        // One scale for every pose of a figure, so the poses compare.
        PoseBounds all;
        for (const auto& anim : shared->animations) {
            // Samples the start, one third and two thirds of the animation: a duration of 60 gives
            // frames 0, 20 and 40. The second loop must use the same frames, or a pose could fall
            // outside the box measured here.
            for (int k = 0; k < 3; ++k) {
                PoseBounds b =
                    poseBounds(*shared, evaluatePose(*shared, anim, anim.duration * k / 3.0f),
                               pictures, plist);
                if (b.empty) continue;
                // The first box with content replaces all outright, so its starting values do not
                // enter the union.
                if (all.empty) all = b;
                all = {std::min(all.left, b.left), std::min(all.bottom, b.bottom),
                       std::max(all.right, b.right), std::max(all.top, b.top), false};
            }
        }
        // A figure with nothing to draw in the sampled poses gets no cells.
        if (all.empty) continue;
        for (const auto& anim : shared->animations) {
            for (int k = 0; k < 3; ++k) {
                float frame = anim.duration * k / 3.0f;
                std::ostringstream label;
                label << shared->name << " " << anim.name << " @" << static_cast<int>(frame);
                // anim refers to an element inside shared, and the captured pointer keeps that
                // element alive until the page is drawn.
                cells.push_back(
                    {label.str(), [shared, &anim, frame, all, plist, &pictures](SDL_Surface* cell) {
                         // Height is top minus bottom because y points up here. With top 100 and
                         // bottom -20, the flip and shift below put y 100 at 0 and y -20 at 120.
                         double w = all.right - all.left, h = all.top - all.bottom;
                         // Figure space (y up) -> the box's pixels (y down) -> the cell.
                         Affine toBox =
                             Affine::translate(-all.left, all.top) * Affine::scale(1, -1);
                         // The lower limit of 1 avoids a division by zero for a box without width
                         // or height. toBox applies first, then the fit.
                         Affine m = fitInto(std::max(w, 1.0), std::max(h, 1.0), cell) * toBox;
                         renderPose(*shared, evaluatePose(*shared, anim, frame), pictures, plist, m,
                                    cell);
                     }});
            }
        }
    }
    return cells;
}

}  // namespace

bool writeContactSheets(const fs::path& tree, const fs::path& outDir, int jobs) {
    setRenderJobs(jobs);
    std::error_code ec;
    if (!fs::is_directory(tree, ec)) {
        report("contact-sheet: %s is not a directory", tree.string().c_str());
        return false;
    }
    TreePictures pictures(tree);
    bool ok = writePages("pictures", pictureCells(tree, pictures), 200, 160, outDir, jobs);
    // A 320 x 135 cell at the layouts' scale of 0.25 shows a 1280 x 540 screen.
    ok = writePages("layouts", layoutCells(tree, pictures), 320, 135, outDir, jobs) && ok;
    ok = writePages("armatures", armatureCells(tree, pictures), 200, 220, outDir, jobs) && ok;
    if (ok) report("contact-sheet: pages written to %s", outDir.string().c_str());
    return ok;
}

}  // namespace assetc
