// The settings window writes this caption with _(): it is listed in the
// default domain only, not in the settings window's own.
QString languageCaption() { return _("Language"); }
