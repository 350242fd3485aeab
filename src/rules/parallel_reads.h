#pragma once

#include <cstddef>
#include <functional>

namespace lumo {

// Calls read(i) for every i below `count`, spread over a few threads when there are many:
// reading the metadata of a file costs its parser more than its one read, and the reads of
// a cold folder overlap. `read` must be safe to call from several threads at once for
// different i. Returns when every call has returned.
void readInParallel(std::size_t count, const std::function<void(std::size_t)>& read);

}  // namespace lumo
