#include "solution_text.h"

#include <algorithm>
#include <sstream>

#include "play/level_model.h"

// The solution's presses: a "click" in script step j acts on frame j + 1,
// and takes 4 steps; a "wait N" takes N (tests/harness/solution.h).
bool presses_of(const std::string& text, std::vector<TrialPress>& presses)
{
    std::istringstream lines(text);
    std::string line;
    int32_t step = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        int a = 0, b = 0;
        if (!(words >> command) || command[0] == ';')
            continue;
        if (command == "wait" && words >> a && a > 0)
            step += a;
        else if (command == "click" && words >> a >> b) {
            presses.push_back({step + 1, a, b});
            step += 4;
        } else
            return false;
    }
    return static_cast<int>(presses.size()) <= TRIAL_MAX_PRESSES;
}

// The solver's moves as a solution: the item taken on the panel the gap
// before a press that needs it, as the game's default keeps it in hand.
std::string solution_of(const SolveResult& r)
{
    std::string text = "; The solver's moves, fewest steps.\n";
    int32_t step = 0;
    uint8_t in_hand = ITEM_HAND;
    auto click = [&](int32_t frame, int x, int y) {
        if (frame - 1 > step)
            text += "wait " + std::to_string(frame - 1 - step) + "\n";
        text += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        step = frame - 1 + 4;
    };
    for (int i = 0; i < r.steps; ++i) {
        const SolveMove& m = r.moves[i];
        int x = 0, y = 0;
        if (m.item != in_hand) {
            item_point(m.item == ITEM_HAND ? in_hand : m.item, x, y);
            click(m.frame - CLICK_COOLDOWN_FRAMES, x, y);
        }
        tile_point(m.col, m.row, x, y);
        click(m.frame, x, y);
        in_hand = m.item;
    }
    text += "wait " + std::to_string(std::max(1, r.won_frame + 3 - step)) + "\n";
    return text;
}
