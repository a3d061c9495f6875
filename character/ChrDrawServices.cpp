// The current colour of character drawing.
#include "ChrDrawServices.h"

namespace {
// The colour kept while no palette window answers.
class CKeptColor : public IChrColorSource
{
public:
    ChrColorPos GetCurrentColorPos(int /*mode*/) override { return m_color; }
    void SetCurrentColor(int colour, int palette, bool /*extended*/) override
    {
        m_color.colour = colour;
        m_color.palette = palette;
    }

private:
    ChrColorPos m_color{1, 0};
};

CKeptColor g_kept;
IChrColorSource* g_source = nullptr;
}  // namespace

IChrColorSource* SetChrColorSource(IChrColorSource* source)
{
    IChrColorSource* previous = g_source;
    g_source = source;
    return previous;
}

IChrColorSource& GetChrColorSource() { return g_source ? *g_source : g_kept; }
