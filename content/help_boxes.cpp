/*
 * Holds the text of the two help boxes that the catalogue puts into the issue, PageOne's first and
 * the articles' second, in HelpKind order. Each box is 17 literals of 49 bytes each; an octal
 * escape such as \311 is one byte, so a source line looks longer than the row it makes. Adjacent
 * literals concatenate, so each box is 17 × 49 = 833 characters plus the terminating NUL. A row
 * that gains or loses a byte shifts every following row in the popup.
 */
#include "content/help_boxes.h"

namespace content {

// The two F1 boxes: 17 rows of 49 characters joined with nothing between
// them; the 49-column popup window breaks them into rows.
// clang-format off
extern const char PAGE_ONE_HELP_BOX[] =
    "                                                 "
    " \311\315\315\315\315\315\315\315 Welcome To Quillpost Magazine \315\315\315\315\315\315\315\273 "
    " \272                                             \272 "
    " \272   From Page One just hit any key that is    \272 "
    " \272    highlighted and you will be taken to     \272 "
    " \272    that area of our magazine.  Simple !     \272 "
    " \272   You will then be presented with another   \272 "
    " \272    menu and several more choices.  F1 will  \272 "
    " \272    bring you a help screen from there and   \272 "
    " \272              from any article.              \272 "
    " \272                                             \272 "
    " \272     While on this page you may press        \272 "
    " \272               [Q] to QUIT                   \272 "
    " \272           [I] for INSTANT QUIT              \272 "
    " \272                                             \272 "
    " \310\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\274 "
    "                                                 ";

// Like the first box, it is declared extern because a namespace-scope const array otherwise has
// internal linkage and the catalogue could not link to it. Its 17 rows of 49 bytes match the first
// box, so the same popup window lays out either one.
extern const char ARTICLE_HELP_BOX[] =
    "                                                 "
    " \311\315\315\315\315\315\315\315\315\315\315\315\315\315\315 Quillpost Help! \315\315\315\315\315\315\315\315\315\315\315\315\315\315\273 "
    " \272                                             \272 "
    " \272 While reading an article;                   \272 "
    " \272          PgUp, [U] = Page Up                \272 "
    " \272          PgDn, [D] = Page Down              \272 "
    " \272                [B] = First Page             \272 "
    " \272                [L] = Last Page              \272 "
    " \272               [ESC]= Quit Article           \272 "
    " \272               [F2] = Save the present       \272 "
    " \272                      article being viewed:  \272 "
    " \272                      Press F2 from any page \272 "
    " \272 From Any Menu; [R] = Go to PageOne          \272 "
    " \272           ESC, [Q] = Quit                   \272 "
    " \272                [I] = Instant Quit           \272 "
    " \310\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\274 "
    "                                                 ";
// clang-format on

}  // namespace content
