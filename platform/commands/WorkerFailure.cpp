/*
 * Rethrows the stored exception to tell running out of memory apart from any other failure.
 */
#include "WorkerFailure.h"

#include <new>

QString WorkerFailure::reason(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8(kOutOfMemory);
    } catch (...) {
        return QString::fromUtf8(kUnexpected);
    }
}
