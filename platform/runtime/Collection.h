#pragma once
// The platform's Collection: items at 1-based positions in the order they were added, each with an
// optional unique key.
//
// Keys: a String key is compared without regard to case, and a key already present is refused with
// error 457. The empty string is a key like any other (only one item can have it). An omitted key
// or Empty adds the item without a key; a key of any other type, a whole number included, is refused
// with error 13. A refused Add changes nothing.
// Item and Remove take a String as a key (error 5 when absent) and any other value as a position,
// converted as CLng converts it (error 9 outside 1 to Count).
//
// Costs: Add O(1) amortised; Item by key O(1) on average (a hash of the case-folded key); Item by
// position O(1); Remove O(Count), since the positions behind it move down; enumeration O(Count).
#include "platform/runtime/Object.h"
#include "platform/runtime/Variant.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vb {

class Collection : public Object {
    struct Node {
        Variant item;
        std::optional<QString> key; // case-folded
    };
    using Nodes = std::vector<std::unique_ptr<Node>>;

public:
    QString TypeName() const override { return QStringLiteral("Collection"); }

    void Add(Variant Item, const std::optional<Variant>& Key = std::nullopt);
    int32_t Count() const { return static_cast<int32_t>(nodes_.size()); }
    Variant Item(const Variant& Index) const;
    void Remove(const Variant& Index);

    // For Each: the items in position order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        using pointer = const Variant*;
        using reference = const Variant&;

        const_iterator() = default;
        explicit const_iterator(Nodes::const_iterator at) : at_(at) {}
        reference operator*() const { return (*at_)->item; }
        pointer operator->() const { return &(*at_)->item; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        Nodes::const_iterator at_;
    };
    const_iterator begin() const { return const_iterator(nodes_.cbegin()); }
    const_iterator end() const { return const_iterator(nodes_.cend()); }

private:
    struct FoldedHash {
        size_t operator()(const QString& key) const noexcept { return qHash(key); }
    };

    // The position (0-based) of the item that Index names; raises 5 or 9 as the platform does.
    size_t positionOf(const Variant& Index) const;

    Nodes nodes_;
    std::unordered_map<QString, Node*, FoldedHash> keys_;
};

} // namespace vb
