#pragma once

// The program speaks Brazilian Portuguese whatever the machine's language: Qt's own texts
// (file and print dialogs, the context menus of text boxes, standard buttons) come from Qt's
// Portuguese translations, and every date, time and number the locale writes takes the
// pt-BR form. Call it once the application object exists; calling it again does nothing
// more. False when Qt's translations are not installed: its texts then stay in English, and
// that is logged.
bool DefineIdiomaPortugues();
