// Another file of the settings window, without texts of its own.
