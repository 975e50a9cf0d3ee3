/*
 * Finds an issue's section or a section's item whose letter equals the key folded to upper case,
 * or null when none does.
 */
#include "content/issue.h"

namespace content {
namespace {

uint8_t upper_case(uint8_t key) {
  // Only a-z fold: 'q' (0x71) becomes 'Q' (0x51), and every other byte passes unchanged.
  return key >= 'a' && key <= 'z' ? key - 0x20 : key;
}

}  // namespace

const Section* find_section(const Issue& issue, uint8_t key) {
  for (const Section& section : issue.sections)
    if (static_cast<uint8_t>(section.letter) == upper_case(key)) return &section;
  return nullptr;
}

const SectionItem* find_item(const Section& section, uint8_t key) {
  for (const SectionItem& item : section.items)
    if (static_cast<uint8_t>(item.letter) == upper_case(key)) return &item;
  return nullptr;
}

}  // namespace content
