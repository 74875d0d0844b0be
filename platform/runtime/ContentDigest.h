#pragma once
// A 64-bit digest of a file's bytes (the XXH64 function, seed 0), fast enough to be taken on every
// read of a module and every write of one: it tells a file written anew with the bytes it had from
// one whose bytes changed. It is no defence against a file made to collide on purpose, and is kept in
// memory only.
#include <QByteArrayView>
#include <QtGlobal>

namespace vb {

class ContentDigest {
public:
    ContentDigest();
    // The bytes that follow those added before.
    void add(QByteArrayView bytes);
    // The digest of every byte added so far.
    quint64 result() const;

    static quint64 Of(QByteArrayView bytes);

private:
    quint64 lanes_[4];
    quint64 total_ = 0;
    unsigned char stripe_[32]; // the bytes after the last whole stripe
    int buffered_ = 0;
};

} // namespace vb
