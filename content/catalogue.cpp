// The catalogue of this issue: which Screens make up which articles, menus
// and sections. The Screens themselves are embedded from content/issue/.
#include "content/help_boxes.h"
#include "content/issue.h"
#include "content/issue_screens.h"

namespace content {
namespace {

// Section E, Editors' Corner.
constexpr Screen E_A_PAGES[] = {screen_e_a_01, screen_e_a_02, screen_e_a_03};
constexpr Screen E_B_PAGES[] = {screen_e_b_01, screen_e_b_02, screen_e_b_03, screen_e_b_04,
                                screen_e_b_05, screen_e_b_06, screen_e_b_07};
constexpr Article E_A{{E_A_PAGES, 3}, true};
constexpr Article E_B{{E_B_PAGES, 7}, true};
constexpr SectionItem E_ITEMS[] = {
    {'A', ITEM_ARTICLE, &E_A},  // From The Staff of Quillpost
    {'B', ITEM_ARTICLE, &E_B},  // Comments From Our Readers
};

// Section N, Kioskline News: read-only art pages straight from PageOne.
constexpr Screen N_PAGES[] = {screen_n_01, screen_n_02, screen_n_03, screen_n_04};
constexpr Article N_ARTICLE{{N_PAGES, 4}, false};

constexpr Section SECTIONS[] = {
    {'E', screen_e_menu, E_ITEMS},
    {'N', nullptr, {}, &N_ARTICLE},
};

}  // namespace

const Issue ISSUE = {
    {screen_opening_1, screen_opening_2},
    screen_page_one,
    SECTIONS,
    {screen_closing_1, screen_closing_2, screen_closing_3},
    {PAGE_ONE_HELP_BOX, ARTICLE_HELP_BOX},
};

}  // namespace content
