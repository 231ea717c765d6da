#include "ui/skins.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "settings/settings_store.h"

namespace zorva {

namespace {

struct SkinDefinition {
  const char* entry;
  const char* style;    // the style the entry is named after
  const char* qtStyle;  // the Qt style that draws it
  QRgb window, base, text, button, highlight, tab;
};

// Colours picked to echo each original style on Qt's Fusion and Windows styles.
const SkinDefinition kSkins[] = {
    {"Default", "Office 2007 Luna", "Fusion", 0xdfe8f6, 0xffffff, 0x15428b, 0xd6e4f5, 0xffc83c, 0xbfdbff},
    {"Blue", "Office 2003 Blue", "Fusion", 0xc3daf9, 0xffffff, 0x000000, 0x9ebef5, 0x316ac5, 0xc3daf9},
    {"Classic", "Office 2003 Classic", "Windows", 0xd4d0c8, 0xffffff, 0x000000, 0xd4d0c8, 0x0a246a, 0xd4d0c8},
    {"Olive", "Office 2003 Olive", "Fusion", 0xe4e7cd, 0xffffff, 0x000000, 0xd9dcb8, 0x6d8e3a, 0xe4e7cd},
    {"Metal", "Office 2003 Silver", "Fusion", 0xe3e3ec, 0xffffff, 0x000000, 0xd5d5e0, 0x6f6f8c, 0xe3e3ec},
    {"Obsidian", "Office 2007 Obsidian", "Fusion", 0x535353, 0x3c3c3c, 0xf0f0f0, 0x606060, 0xffb82c, 0x474747},
    {"Silver", "Office 2007 Silver", "Fusion", 0xe8eaee, 0xffffff, 0x26323f, 0xdde1e6, 0xffc83c, 0xd0d4dd},
    {"Terminal", "Terminal", "Windows", 0x000000, 0x101010, 0x33ff33, 0x1a1a1a, 0x00aa00, 0x000000},
    {"Whidbey", "Whidbey", "Fusion", 0xf5f4ed, 0xffffff, 0x000000, 0xe9e7dc, 0xc1d2ee, 0xf0eee5},
    {"Windows 7", "Windows 7", "Fusion", 0xf0f0f0, 0xffffff, 0x000000, 0xe6eef8, 0x3399ff, 0xffffff},
    {"Windows Vista", "Windows Vista", "Fusion", 0xeef2f7, 0xffffff, 0x000000, 0xe2ebf5, 0x3399ff, 0xf6f9fc},
    {"Windows XP", "Windows XP", "Windows", 0xece9d8, 0xffffff, 0x000000, 0xf4f3ee, 0x316ac5, 0xfcfcfe},
};

// The skin that draws with the desktop's own style and palette.
const QString kSystem = QStringLiteral("System");

// The style the desktop gave the program, taken before any skin replaces it.
QString desktopStyle() {
  static const QString name = QApplication::style() ? QApplication::style()->name() : QString();
  return name;
}

const SkinDefinition* find(const QString& entry) {
  for (const SkinDefinition& skin : kSkins) {
    if (entry == QLatin1String(skin.entry)) return &skin;
  }
  return nullptr;
}

QPalette paletteOf(const SkinDefinition& skin) {
  const QColor window(skin.window), base(skin.base), text(skin.text), button(skin.button);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window.lighter(105));
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, button);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, QColor(skin.highlight));
  palette.setColor(QPalette::HighlightedText, QColor(skin.highlight).lightness() > 150 ? Qt::black : Qt::white);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Link, text.lightness() > 128 ? QColor(0x8ab4f8) : QColor(0x0645ad));
  palette.setColor(QPalette::Disabled, QPalette::WindowText,
                   text.lightness() > 128 ? window.lighter(160) : window.darker(150));
  palette.setColor(QPalette::Disabled, QPalette::Text,
                   text.lightness() > 128 ? window.lighter(160) : window.darker(150));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                   text.lightness() > 128 ? window.lighter(160) : window.darker(150));
  return palette;
}

const QString kSection = QStringLiteral("Skin");
const QString kName = QStringLiteral("name");

}  // namespace

QStringList Skins::entries() {
  QStringList list{kSystem};
  for (const SkinDefinition& skin : kSkins) list.append(QLatin1String(skin.entry));
  return list;
}

QString Skins::styleName(const QString& entry) {
  if (entry == kSystem) return QStringLiteral("Desktop");
  const SkinDefinition* skin = find(entry);
  return skin ? QLatin1String(skin->style) : QString();
}

QColor Skins::tabBackground(const QString& entry) {
  if (entry == kSystem) return QColor();
  const SkinDefinition* skin = find(entry);
  return skin ? QColor(skin->tab) : QColor();
}

bool Skins::apply(const QString& entry, const QList<QWidget*>& windows) {
  desktopStyle();  // taken before the first skin replaces it
  if (entry == kSystem) {
    if (QStyle* style = QStyleFactory::create(desktopStyle())) QApplication::setStyle(style);
    // A palette without any colour of its own: the application takes the
    // desktop's, and Qt hands it the new one whenever the desktop changes it.
    QApplication::setPalette(QPalette());
    for (QWidget* window : windows) {
      if (!window) continue;
      window->setPalette(QPalette());
      window->setProperty("zorvaSkin", entry);
    }
    return true;
  }
  const SkinDefinition* skin = find(entry);
  if (!skin) return false;
  QStyle* style = QStyleFactory::create(QLatin1String(skin->qtStyle));
  if (!style) style = QStyleFactory::create(QStringLiteral("Fusion"));
  // The application owns the style so that every window and dialog draws alike.
  QApplication::setStyle(style);
  const QPalette palette = paletteOf(*skin);
  QApplication::setPalette(palette);
  for (QWidget* window : windows) {
    if (!window) continue;
    window->setPalette(palette);
    window->setProperty("zorvaSkin", entry);
  }
  return true;
}

void Skins::dress(const QString& entry, QWidget* window) {
  // The application's style and palette are the skin's already: a window made
  // later only takes the palette (re-setting the application's would undo a
  // palette the desktop handed over since, and rebuild every window's style).
  if (entry == kSystem) {
    window->setPalette(QPalette());
  } else if (const SkinDefinition* skin = find(entry)) {
    window->setPalette(paletteOf(*skin));
  } else {
    return;
  }
  window->setProperty("zorvaSkin", entry);
}

void Skins::store(SettingsStore& settings, const QString& entry) {
  settings.writeStyle(kSection, {{kName, entry}, {QStringLiteral("style"), styleName(entry)}});
}

QString Skins::stored(const SettingsStore& settings) {
  const QString entry = settings.readString(kSection, kName, QString());
  return entry == kSystem || find(entry) ? entry : QString();
}

QString Skins::chosen(const SettingsStore& settings) {
  const QString entry = stored(settings);
  return entry.isEmpty() ? kSystem : entry;
}

}  // namespace zorva
