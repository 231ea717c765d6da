#pragma once

namespace zorva::translation {

// Qt's own words on the standard buttons of dialogs and message boxes ("OK",
// "Cancel", "&Yes", ...) through the default catalog, so a dialog built from
// standard buttons speaks the selected language too. Installs once into the
// running application; does nothing before the application object exists.
void translateQtTexts();

}  // namespace zorva::translation
