#pragma once
// A 64-bit digest of a file's bytes (the xxhash library's XXH3), fast enough to be taken on every read
// of a module and every write of one: it tells a file written anew with the bytes it had from one
// whose bytes changed. It is no defence against a file made to collide on purpose, and is kept in
// memory only, so the function may change from one version to the next.
#include <QByteArrayView>
#include <QtGlobal>

#include <memory>

struct XXH3_state_s;

namespace vb {

class ContentDigest {
public:
    ContentDigest();
    ~ContentDigest();
    // The bytes that follow those added before.
    void add(QByteArrayView bytes);
    // The digest of every byte added so far.
    quint64 result() const;

    static quint64 Of(QByteArrayView bytes);

private:
    struct FreeState {
        void operator()(XXH3_state_s* state) const;
    };
    std::unique_ptr<XXH3_state_s, FreeState> state_;
};

} // namespace vb
