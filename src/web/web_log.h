#pragma once

#include <QLoggingCategory>

// The web services: form posts, geolocation, the update check and the news feed.
Q_DECLARE_LOGGING_CATEGORY(lcWeb)
