/*
 * Builds the full list of pictures in memory by calling one make function per entry and pairing
 * its canvas with a file name and a transparency mode, ready for main to write out in this order.
 */
#include "images.hpp"

#include <string>

namespace assetgen {

std::vector<ImageAsset> build_images()
{
    using enum Transparency;
    std::vector<ImageAsset> images;
    images.push_back({"larkspurlogo.png", make_logo(), opaque});
    // The number goes into both the file name and the drawing call, so the two must stay in step:
    // kind 3 yields tile3x320.png showing the pen.
    for (int kind = 1; kind <= 5; ++kind)
        images.push_back({"tile" + std::to_string(kind) + "x320.png", make_tile(kind), opaque});
    images.push_back({"ballx320.png", make_ball(), colour_key});
    images.push_back({"handx320.png", make_hand(), colour_key});
    images.push_back({"panelx320.png", make_panel(), opaque});
    for (int kind = 1; kind <= 3; ++kind)
        images.push_back({"cloud" + std::to_string(kind) + "x320.png", make_cloud(kind), colour_key});
    for (int n = 1; n <= 4; ++n)
        images.push_back({"tractor" + std::to_string(n) + "x320.png", make_tractor(n), colour_key});
    images.push_back({"special_breaker.png", make_breaker(), colour_key});
    images.push_back({"leveldesigner.png", make_leveldesigner(), colour_key});
    images.push_back({"titlescreen.png", make_titlescreen(), colour_key});
    images.push_back({"menubg.png", make_menubg(), opaque});
    images.push_back({"pausebg.png", make_pausebg(), opaque});
    images.push_back({"cardbg.png", make_cardbg(), opaque});
    images.push_back({"timecontrols.png", make_time_controls(), colour_key});
    return images;
}

}  // namespace assetgen
