// Texts built at run time: they belong to the default domain.
QString readyText() { return _("Zorva is ready"); }
const char* const kNote = N_("Written down");
