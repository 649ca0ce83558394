/*
 * Builds each FileResult failure: system errors go in the generic category, and the two refusals
 * with no errno go in a category of their own, so their codes cannot be confused with errno values
 * of the same number.
 */
#include "platform/FileResult.h"

#include <cerrno>

namespace lingua::platform {

namespace {

class WriteRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lingua-write"; }
    std::string message(int code) const override
    {
        // Only code 2, from OwnedByAnotherUser, has its own text; every other code, 1 included,
        // reads as the file having changed meanwhile.
        return code == 2 ? "owned by another user" : "replaced or removed by another process meanwhile";
    }
};

const WriteRefusalCategory& Refusals()
{
    // A function-local static is built once, and safely on first use from any thread; every
    // refusal then shares this one category object.
    static const WriteRefusalCategory category;
    return category;
}

} // namespace

FileResult FileResult::NoLongerTheFileRead()
{
    return FileResult(std::error_code(1, Refusals()));
}

FileResult FileResult::OwnedByAnotherUser()
{
    return FileResult(std::error_code(2, Refusals()));
}

FileResult FileResult::Failed(int errorNumber)
{
    // Zero would read as success: a failure must never pass as one.
    return FileResult(std::error_code(errorNumber != 0 ? errorNumber : EIO, std::generic_category()));
}

FileResult FileResult::FromErrno()
{
    return Failed(errno);
}

std::string FileResult::Reason() const
{
    return m_error ? m_error.message() : std::string();
}

} // namespace lingua::platform
