#pragma once

namespace content {

constexpr int HELP_BOX_COLUMNS = 49;
constexpr int HELP_BOX_ROWS = 17;

extern const char PAGE_ONE_HELP_BOX[];
extern const char ARTICLE_HELP_BOX[];

}  // namespace content
