#include "platform/AnsiCodePage.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <mutex>
#include <unicode/ucnv.h>

namespace lingua::platform {

namespace {

std::string EnvironmentCodeset()
{
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return {};
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(AnsiCodePageName().c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

} // namespace

const std::string& AnsiCodePageName()
{
    static const std::string name = [] {
        std::string codeset = EnvironmentCodeset();
        if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII")
            codeset = "UTF-8";
        UErrorCode status = U_ZERO_ERROR;
        UConverter* probe = ucnv_open(codeset.c_str(), &status);
        if (U_FAILURE(status))
            return std::string("UTF-8");
        ucnv_close(probe);
        return codeset;
    }();
    return name;
}

std::u16string AnsiToUtf16(std::string_view bytes)
{
    Converter converter = OpenConverter();
    if (!converter || bytes.empty())
        return {};
    std::u16string text(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                                         bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string Utf16ToAnsi(std::u16string_view text)
{
    Converter converter = OpenConverter();
    if (!converter || text.empty())
        return {};
    std::string bytes(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(converter.get())) + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                           text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return {};
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

void UseAnsiCodePageForIni()
{
    static std::once_flag once;
    std::call_once(once, [] { ucnv_setDefaultName(AnsiCodePageName().c_str()); });
}

} // namespace lingua::platform
