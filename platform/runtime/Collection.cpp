/*
 * Stores items in insertion order as owned nodes in a vector, with a map from case-folded key to
 * node pointer; string indexes go through that map, other indexes are 1-based positions.
 */
#include "platform/runtime/Collection.h"

#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/VBError.h"

#include <algorithm>

namespace vb {

void Collection::Add(Variant Item, const std::optional<Variant>& Key) {
    std::optional<QString> folded;
    // An absent or Empty key adds the item unkeyed; a non-string key raises Type mismatch, and a
    // key already present, ignoring case, raises before anything is added.
    if (Key && !Key->isEmpty()) {
        const QString* key = Key->asString();
        if (!key)
            RaiseStandardError(StandardError::TypeMismatch, DefaultErrorSource());
        folded = key->toCaseFolded();
        if (keys_.count(*folded))
            RaiseStandardError(StandardError::KeyAlreadyAssociated, DefaultErrorSource());
    }
    nodes_.push_back(std::make_unique<Node>(Node{std::move(Item), folded}));
    if (folded) {
        // If indexing the key throws, the node just pushed is removed so both containers stay in
        // step.
        try {
            keys_.emplace(*folded, nodes_.back().get());
        } catch (...) {
            nodes_.pop_back();
            throw;
        }
    }
}

size_t Collection::positionOf(const Variant& Index) const {
    if (const QString* key = Index.asString()) {
        const auto found = keys_.find(key->toCaseFolded());
        if (found == keys_.end())
            RaiseStandardError(StandardError::InvalidProcedureCall, DefaultErrorSource());
        // The map holds the node, not its place, so its position takes a linear scan of nodes_.
        const auto at = std::find_if(nodes_.begin(), nodes_.end(),
                                     [node = found->second](const auto& n) { return n.get() == node; });
        return static_cast<size_t>(at - nodes_.begin());
    }
    // Any non-string index is converted to Long; with three items, 3 gives position 2, while 0 or
    // 4 raise Subscript out of range.
    const int32_t position = Index.toLong();
    if (position < 1 || position > Count())
        RaiseStandardError(StandardError::SubscriptOutOfRange, DefaultErrorSource());
    return static_cast<size_t>(position - 1);
}

Variant Collection::Item(const Variant& Index) const {
    if (const QString* key = Index.asString()) {
        const auto found = keys_.find(key->toCaseFolded());
        if (found == keys_.end())
            RaiseStandardError(StandardError::InvalidProcedureCall, DefaultErrorSource());
        return found->second->item;
    }
    return nodes_[positionOf(Index)]->item;
}

void Collection::Remove(const Variant& Index) {
    const size_t position = positionOf(Index);
    if (const auto& key = nodes_[position]->key)
        keys_.erase(*key);
    nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace vb
