#pragma once

#include <optional>

#include <QString>

// The text after a merge pair, "name~value", was offered to it: every word equal to the name has
// become the value, and every word has gone through the replacement list once. Nothing when that
// leaves the text as it was, which costs no allocation: a merge offers every pair to every element.
//
// Throws RunError for a result of absurd length. A replacement such as "A" = "A A" doubles its word
// with every pair.
std::optional<QString> FillVariableText(QStringView text, QStringView pair,
                                        QStringView replacements);
