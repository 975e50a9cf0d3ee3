/*
 * Defines a fixed issue of tagged screens for the reader tests. Each screen is a short text, most
 * beginning with the clear-screen sequence, so a test can build the expected output by joining
 * them. ISSUE ties the screens, sections, closing screens and help boxes together.
 */
#pragma once
#include "content/help_boxes.h"
#include "content/issue.h"

// A small issue whose Screens say what they are, for driving the reader's
// loops: PageOne sections E (two articles), F (a listing of single screens and
// an article), B (single screens A and J) and N (a read-only article).
namespace testing_support::fixture {

using content::Article;
using content::ITEM_ARTICLE;
using content::ITEM_LISTING;
using content::ITEM_SINGLE_SCREEN;
using content::page_list;
using content::Screen;
using content::Section;
using content::SectionItem;

inline constexpr char OPENING_1[] = "\x1b[2JOPENING 1";
inline constexpr char OPENING_2[] = "\x1b[2JOPENING 2";
// PageOne sets a colour and moves the cursor to row 21 before its prompt, so the tests see more
// than a bare clear.
inline constexpr char PAGE_ONE[] = "\x1b[2J\x1b[0;1;36mPAGE ONE\x1b[21;1HPress a key: ";
inline constexpr char CLOSING_1[] = "\x1b[2JPOEM";
inline constexpr char CLOSING_2[] = "\x1b[2JCREDITS";
inline constexpr char CLOSING_3[] = "\x1b[2JSIGN-OFF";

inline constexpr char E_MENU[] = "\x1b[2JMENU E";
// Only page 1 carries a colour sequence, which the save tests expect the export to drop.
inline constexpr char E_A_1[] = "\x1b[2J\x1b[1;33mE-A page 1\n";
inline constexpr char E_A_2[] = "\x1b[2JE-A page 2\n";
inline constexpr char E_A_3[] = "\x1b[2JE-A page 3\n";
inline constexpr Screen E_A_PAGES[] = {E_A_1, E_A_2, E_A_3};
inline constexpr char E_B_1[] = "\x1b[2JE-B only page\n";
inline constexpr Screen E_B_PAGES[] = {E_B_1};
inline constexpr Article E_A{page_list(E_A_PAGES), true};
inline constexpr Article E_B{page_list(E_B_PAGES), true};
inline constexpr SectionItem E_ITEMS[] = {{'A', ITEM_ARTICLE, &E_A}, {'B', ITEM_ARTICLE, &E_B}};

inline constexpr char GALLERY_MENU[] = "\x1b[2JGALLERY";
inline constexpr char GALLERY_A[] = "\x1b[2JART A";
inline constexpr char GALLERY_B[] = "\x1b[2JART B";
// Single-screen items carry no article; their screen is the fourth member.
inline constexpr SectionItem GALLERY_ITEMS[] = {{'A', ITEM_SINGLE_SCREEN, nullptr, GALLERY_A},
                                                {'B', ITEM_SINGLE_SCREEN, nullptr, GALLERY_B}};
// GALLERY is not in SECTIONS; it is reached only through item A of section F.
inline constexpr Section GALLERY{'A', GALLERY_MENU, GALLERY_ITEMS};
inline constexpr char F_MENU[] = "\x1b[2JMENU F";
inline constexpr char F_B_1[] = "\x1b[2JF-B page 1\n";
inline constexpr char F_B_2[] = "\x1b[2JF-B page 2\n";
inline constexpr Screen F_B_PAGES[] = {F_B_1, F_B_2};
inline constexpr Article F_B{page_list(F_B_PAGES), true};
inline constexpr SectionItem F_ITEMS[] = {{'A', ITEM_LISTING, nullptr, nullptr, &GALLERY},
                                          {'B', ITEM_ARTICLE, &F_B}};

inline constexpr char B_MENU[] = "\x1b[2JMENU B";
inline constexpr char AD_A[] = "\x1b[2JAD A";
inline constexpr char AD_J[] = "\x1b[2JAD J";
inline constexpr SectionItem B_ITEMS[] = {{'A', ITEM_SINGLE_SCREEN, nullptr, AD_A},
                                          {'J', ITEM_SINGLE_SCREEN, nullptr, AD_J}};

inline constexpr char N_1[] = "\x1b[2JNEWS 1";
inline constexpr char N_2[] = "\x1b[2JNEWS 2";
inline constexpr char N_3[] = "\x1b[2JNEWS 3";
inline constexpr Screen N_PAGES[] = {N_1, N_2, N_3};
inline constexpr Article N_ARTICLE{page_list(N_PAGES), false};

// N has no menu and no items, only an article, so choosing N on PageOne opens N_1 at once.
inline constexpr Section SECTIONS[] = {
    {'B', B_MENU, B_ITEMS},
    {'E', E_MENU, E_ITEMS},
    {'F', F_MENU, F_ITEMS},
    {'N', nullptr, {}, &N_ARTICLE},
};

// The members, in order, are the opening screens, PageOne, the sections, the closing screens
// (poem, credits, sign-off) and the two help boxes.
inline const content::Issue ISSUE = {
    {OPENING_1, OPENING_2},
    PAGE_ONE,
    SECTIONS,
    {CLOSING_1, CLOSING_2, CLOSING_3},
    {content::PAGE_ONE_HELP_BOX, content::ARTICLE_HELP_BOX},
};

}  // namespace testing_support::fixture
