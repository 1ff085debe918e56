#pragma once

#include <functional>

namespace velnorix::commands {

enum class Language { Chinese, English };

// The language of the locale: the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty decides, Chinese when it starts with "zh"; English
// when it does not or none is set.
using EnvironmentLookup = std::function<const char *(const char *name)>;
Language LanguageFromEnvironment(const EnvironmentLookup &lookup);

} // namespace velnorix::commands
