/*
 * Declares the two help box texts the catalogue places in the issue.
 */
#pragma once

namespace content {

extern const char PAGE_ONE_HELP_BOX[];
extern const char ARTICLE_HELP_BOX[];

}  // namespace content
