#include "language.h"

#include <string_view>

namespace velnorix::commands {

Language LanguageFromEnvironment(const EnvironmentLookup &lookup)
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = lookup(name);
        if (value && *value)
            return std::string_view(value).starts_with("zh") ? Language::Chinese : Language::English;
    }
    return Language::English;
}

} // namespace velnorix::commands
