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
constexpr Article E_A{page_list(E_A_PAGES), true};
constexpr Article E_B{page_list(E_B_PAGES), true};
constexpr SectionItem E_ITEMS[] = {
    {'A', ITEM_ARTICLE, &E_A},  // From The Staff of Quillpost
    {'B', ITEM_ARTICLE, &E_B},  // Comments From Our Readers
};

// Section V, News and Views.
constexpr Screen V_A_PAGES[] = {screen_v_a_01, screen_v_a_02, screen_v_a_03, screen_v_a_04};
constexpr Screen V_B_PAGES[] = {screen_v_b_01, screen_v_b_02, screen_v_b_03, screen_v_b_04};
constexpr Screen V_C_PAGES[] = {screen_v_c_01, screen_v_c_02, screen_v_c_03};
constexpr Article V_A{page_list(V_A_PAGES), true};
constexpr Article V_B{page_list(V_B_PAGES), true};
constexpr Article V_C{page_list(V_C_PAGES), true};
constexpr SectionItem V_ITEMS[] = {
    {'A', ITEM_ARTICLE, &V_A},  // Phone Company Wants Business Rates for Home Boards
    {'B', ITEM_ARTICLE, &V_B},  // Trojan in a Fake Upload Wipes Three Boards
    {'C', ITEM_ARTICLE, &V_C},  // Callers Pass the Hat, and a Board Comes Back
};

// Section F, Fillers, and the Gallery listing it opens with A, whose R and
// ESC return to the Fillers menu.
constexpr SectionItem GALLERY_ITEMS[] = {
    {'A', ITEM_SINGLE_SCREEN, nullptr, screen_f_a_a},  // Harbor Light: ends scrolled two rows
    {'B', ITEM_SINGLE_SCREEN, nullptr, screen_f_a_b},  // Great Horned Owl
    {'C', ITEM_SINGLE_SCREEN, nullptr, screen_f_a_c},  // Kioskline
    {'D', ITEM_SINGLE_SCREEN, nullptr, screen_f_a_d},  // The Sysop
    {'E', ITEM_SINGLE_SCREEN, nullptr, screen_f_a_e},  // Carrier Wave
};
constexpr Section GALLERY{'A', screen_f_a_menu, GALLERY_ITEMS};
constexpr Screen F_B_PAGES[] = {screen_f_b_01, screen_f_b_02, screen_f_b_03, screen_f_b_04,
                                screen_f_b_05, screen_f_b_06, screen_f_b_07};
constexpr Screen F_C_PAGES[] = {screen_f_c_01, screen_f_c_02};
constexpr Screen F_D_PAGES[] = {screen_f_d_01, screen_f_d_02, screen_f_d_03};
constexpr Screen F_E_PAGES[] = {screen_f_e_01, screen_f_e_02, screen_f_e_03, screen_f_e_04,
                                screen_f_e_05, screen_f_e_06, screen_f_e_07, screen_f_e_08,
                                screen_f_e_09, screen_f_e_10, screen_f_e_11, screen_f_e_12,
                                screen_f_e_13, screen_f_e_14};
constexpr Article F_B{page_list(F_B_PAGES), true};
constexpr Article F_C{page_list(F_C_PAGES), true};
constexpr Article F_D{page_list(F_D_PAGES), true};
constexpr Article F_E{page_list(F_E_PAGES), true};
constexpr SectionItem F_ITEMS[] = {
    {'A', ITEM_LISTING, nullptr, nullptr, &GALLERY},  // The Gallery
    {'B', ITEM_ARTICLE, &F_B},                        // The Caller's Glossary, Part One
    {'C', ITEM_ARTICLE, &F_C},                        // Kioskline Profile: The Quiet Carriage
    {'D', ITEM_ARTICLE, &F_D},                        // Kioskline Profile: Thimble & Anvil
    {'E', ITEM_ARTICLE, &F_E},                        // Quillpost Kioskline Listing!
};

// Section H, Humor and Fun.
constexpr Screen H_A_PAGES[] = {screen_h_a_01, screen_h_a_02, screen_h_a_03, screen_h_a_04,
                                screen_h_a_05};
constexpr Screen H_B_PAGES[] = {screen_h_b_01, screen_h_b_02};
constexpr Screen H_C_PAGES[] = {screen_h_c_01, screen_h_c_02, screen_h_c_03};
constexpr Article H_A{page_list(H_A_PAGES), true};
constexpr Article H_B{page_list(H_B_PAGES), true};
constexpr Article H_C{page_list(H_C_PAGES), true};
constexpr SectionItem H_ITEMS[] = {
    {'A', ITEM_ARTICLE, &H_A},  // Static's Grab Bag
    {'B', ITEM_ARTICLE, &H_B},  // A Word From the Kitchen Line
    {'C', ITEM_ARTICLE, &H_C},  // The Modem That Only Works at 2 A.M.
};

// Section B, BBS Kioskline Ads: one screen a board. No I: it quits.
constexpr SectionItem B_ITEMS[] = {
    {'A', ITEM_SINGLE_SCREEN, nullptr, screen_b_a},  // Starfall Observatory
    {'B', ITEM_SINGLE_SCREEN, nullptr, screen_b_b},  // The Rusty Spigot
    {'C', ITEM_SINGLE_SCREEN, nullptr, screen_b_c},  // Byte Bakery
    {'D', ITEM_SINGLE_SCREEN, nullptr, screen_b_d},  // Fort Haymaker
    {'E', ITEM_SINGLE_SCREEN, nullptr, screen_b_e},  // The Night Shift
    {'F', ITEM_SINGLE_SCREEN, nullptr, screen_b_f},  // Arcade Alley
    {'G', ITEM_SINGLE_SCREEN, nullptr, screen_b_g},  // Library Annex
    {'H', ITEM_SINGLE_SCREEN, nullptr, screen_b_h},  // Thunderhead BBS
    {'J', ITEM_SINGLE_SCREEN, nullptr, screen_b_j},  // The Chess & Checkers Exchange
    {'K', ITEM_SINGLE_SCREEN, nullptr, screen_b_k},  // The Tinker's Bench
};

// Section N, Kioskline News: read-only art pages straight from PageOne.
constexpr Screen N_PAGES[] = {screen_n_01, screen_n_02, screen_n_03, screen_n_04};
constexpr Article N_ARTICLE{page_list(N_PAGES), false};

// Section A, Announcements: likewise.
constexpr Screen A_PAGES[] = {screen_a_01, screen_a_02, screen_a_03, screen_a_04, screen_a_05};
constexpr Article A_ARTICLE{page_list(A_PAGES), false};

// Section R, Ramblin' on the Keyboard.
constexpr Screen R_A_PAGES[] = {screen_r_a_01, screen_r_a_02, screen_r_a_03, screen_r_a_04,
                                screen_r_a_05};
constexpr Screen R_B_PAGES[] = {screen_r_b_01, screen_r_b_02, screen_r_b_03, screen_r_b_04,
                                screen_r_b_05, screen_r_b_06, screen_r_b_07, screen_r_b_08,
                                screen_r_b_09, screen_r_b_10, screen_r_b_11, screen_r_b_12};
constexpr Screen R_C_PAGES[] = {screen_r_c_01, screen_r_c_02, screen_r_c_03,
                                screen_r_c_04, screen_r_c_05, screen_r_c_06};
constexpr Screen R_D_PAGES[] = {screen_r_d_01, screen_r_d_02, screen_r_d_03, screen_r_d_04,
                                screen_r_d_05, screen_r_d_06, screen_r_d_07, screen_r_d_08,
                                screen_r_d_09, screen_r_d_10, screen_r_d_11, screen_r_d_12,
                                screen_r_d_13, screen_r_d_14, screen_r_d_15, screen_r_d_16,
                                screen_r_d_17, screen_r_d_18, screen_r_d_19, screen_r_d_20};
constexpr Article R_A{page_list(R_A_PAGES), true};
constexpr Article R_B{page_list(R_B_PAGES), true};
constexpr Article R_C{page_list(R_C_PAGES), true};
constexpr Article R_D{page_list(R_D_PAGES), true};
constexpr SectionItem R_ITEMS[] = {
    {'A', ITEM_ARTICLE, &R_A},  // Fifteen and Online
    {'B', ITEM_ARTICLE, &R_B},  // Inside the Handshake
    {'C', ITEM_ARTICLE, &R_C},  // Dots, Dashes and Data
    {'D', ITEM_ARTICLE, &R_D},  // The Long Way to Marta's
};

// Section S, Software Reviews. D and E are not on the menu and are one note
// stored twice.
constexpr Screen S_A_PAGES[] = {screen_s_a_01, screen_s_a_02, screen_s_a_03, screen_s_a_04};
constexpr Screen S_B_PAGES[] = {screen_s_b_01, screen_s_b_02, screen_s_b_03, screen_s_b_04};
constexpr Screen S_C_PAGES[] = {screen_s_c_01, screen_s_c_02, screen_s_c_03};
constexpr Screen S_D_PAGES[] = {screen_s_d_01};
constexpr Screen S_E_PAGES[] = {screen_s_e_01};
constexpr Screen S_F_PAGES[] = {screen_s_f_01};
constexpr Article S_A{page_list(S_A_PAGES), true};
constexpr Article S_B{page_list(S_B_PAGES), true};
constexpr Article S_C{page_list(S_C_PAGES), true};
constexpr Article S_D{page_list(S_D_PAGES), true};
constexpr Article S_E{page_list(S_E_PAGES), true};
constexpr Article S_F{page_list(S_F_PAGES), true};
constexpr SectionItem S_ITEMS[] = {
    {'A', ITEM_ARTICLE, &S_A},  // Satchel 1.3
    {'B', ITEM_ARTICLE, &S_B},  // DirWalker 2.1
    {'C', ITEM_ARTICLE, &S_C},  // Porthole 3.0
    {'D', ITEM_ARTICLE, &S_D},  // a note asking for reviews
    {'E', ITEM_ARTICLE, &S_E},  // the same note
    {'F', ITEM_ARTICLE, &S_F},  // Information for Software Authors
};

// Section W, Weekly Guest Columns.
constexpr Screen W_A_PAGES[] = {screen_w_a_01, screen_w_a_02, screen_w_a_03, screen_w_a_04,
                                screen_w_a_05, screen_w_a_06, screen_w_a_07, screen_w_a_08,
                                screen_w_a_09, screen_w_a_10, screen_w_a_11, screen_w_a_12,
                                screen_w_a_13};
constexpr Screen W_B_PAGES[] = {screen_w_b_01, screen_w_b_02};
constexpr Screen W_C_PAGES[] = {screen_w_c_01, screen_w_c_02, screen_w_c_03};
constexpr Article W_A{page_list(W_A_PAGES), true};
constexpr Article W_B{page_list(W_B_PAGES), true};
constexpr Article W_C{page_list(W_C_PAGES), true};
constexpr SectionItem W_ITEMS[] = {
    {'A', ITEM_ARTICLE, &W_A},  // Ghosts in the Echo, Part Six
    {'B', ITEM_ARTICLE, &W_B},  // My First Thirty Days as a Sysop
    {'C', ITEM_ARTICLE, &W_C},  // Hearing the Boards
};

constexpr Section SECTIONS[] = {
    {'E', screen_e_menu, E_ITEMS},   // Editors' Corner
    {'V', screen_v_menu, V_ITEMS},   // News and Views
    {'F', screen_f_menu, F_ITEMS},   // Fillers
    {'H', screen_h_menu, H_ITEMS},   // Humor and Fun
    {'B', screen_b_menu, B_ITEMS},   // BBS Kioskline Ads
    {'N', nullptr, {}, &N_ARTICLE},  // Kioskline News
    {'A', nullptr, {}, &A_ARTICLE},  // Announcements
    {'R', screen_r_menu, R_ITEMS},   // Ramblin' on the Keyboard
    {'S', screen_s_menu, S_ITEMS},   // Software Reviews
    {'W', screen_w_menu, W_ITEMS},   // Weekly Guest Columns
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
