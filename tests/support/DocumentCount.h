// How many of the open documents are of one kind.
#pragma once

#include "platform/Document.h"

#include <cstddef>
#include <vector>

template <class Doc>
size_t CountOfKind(const std::vector<CDocument*>& documents)
{
    size_t count = 0;
    for (CDocument* doc : documents)
        count += dynamic_cast<Doc*>(doc) != nullptr ? 1 : 0;
    return count;
}
