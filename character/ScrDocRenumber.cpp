// CScrDoc: the renumbering list of an optimised or resized character file, handed to the
// one renumbering of the screen's cells.
#include "ScrDoc.h"

void CScrDoc::ApplyRenumber(const std::vector<RenumberEntry>& list)
{
    std::vector<int> triples;
    triples.reserve(list.size() * 3 + 3);
    for (const RenumberEntry& e : list) {
        if (e.oldIndex == -1)
            break;
        triples.insert(triples.end(), {e.oldIndex, e.newIndex, e.flip});
    }
    triples.insert(triples.end(), {-1, 0, 0});
    ApplyRenumber(triples.data(), triples.size() / 3);
}
