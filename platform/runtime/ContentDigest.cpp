/*
 * Wraps xxhash's streaming XXH3 64-bit state. The constructor creates and resets it, add feeds
 * bytes in order, and result digests what was fed so far. Of hashes a single buffer in one call.
 */
#include "platform/runtime/ContentDigest.h"

#include <new>
#include <xxhash.h>

namespace vb {

void ContentDigest::FreeState::operator()(XXH3_state_s* state) const {
    XXH3_freeState(state);
}

ContentDigest::ContentDigest() : state_(XXH3_createState()) {
    if (!state_)
        throw std::bad_alloc();
    XXH3_64bits_reset(state_.get());
}

ContentDigest::~ContentDigest() = default;

void ContentDigest::add(QByteArrayView bytes) {
    XXH3_64bits_update(state_.get(), bytes.data(), size_t(bytes.size()));
}

quint64 ContentDigest::result() const {
    return XXH3_64bits_digest(state_.get());
}

quint64 ContentDigest::Of(QByteArrayView bytes) {
    return XXH3_64bits(bytes.data(), size_t(bytes.size()));
}

} // namespace vb
