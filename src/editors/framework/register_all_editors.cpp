#include "editors/framework/editor_registry.h"

// One line per editor family; each family's function registers its windows
// with register_editor(). Keep the families in this order to ease merging.
void register_all_editors()
{
    // Module editors (booster, feedback, small modules, switch panel, decoders, displays, servo).

    // Automation editors (both generations).
}
