/*
 * Holds the command table and the menu layout as constant data. The menus refer to commands by
 * their position in the table, so the two must be changed together. Each command carries pointers
 * to TForm1 methods, which the caller invokes on its own form.
 */
#include "shell/actions.h"

#include "platform/host.h"
#include "platform/translation.h"
#include "shell/main_window.h"

namespace tavo {

namespace {

using T = TForm1;

// Added to a key code to form one number, so Ctrl+S is kCtrl + 'S'.
constexpr int kCtrl = vk::kCtrl;

// An entry's position is its index: inserting one in the middle shifts those after it, and the
// constants below must follow. TForm1::runShortcut stops at the first entry with a matching code,
// so a shortcut used twice would reach only the earlier command.
const std::array<Action, 14> kActions = {{
    {N_("&Nowa gra"), vk::kF2, 0, "F2", &T::ActionNowagraExecute, nullptr, nullptr},
    {N_("&Przerwij grę"), vk::kF3, 0, "F3", &T::ActionPrzerwijgreExecute, &T::abortAvailable, nullptr},
    {N_("&Wyjście"), vk::kF10, 0, "F10", &T::ActionWyjscieExecute, nullptr, nullptr},
    {N_("&Ustawienia gry"), vk::kF5, 0, "F5", &T::ActionUstawieniaExecute, &T::settingsAvailable, nullptr},
    {N_("&Konfiguracja"), vk::kF6, 0, "F6", &T::ActionKonfiguracjaExecute, nullptr, nullptr},
    {N_("&Dźwięki"), kCtrl + 'S', 0, "Ctrl+S", &T::ActionDzwiekExecute, nullptr, &T::soundIsOn},
    {N_("&Pełny ekran"), vk::kF4, 0, "F4", &T::ActionPelnyExecute, nullptr, &T::fullScreenIsOn},
    {N_("&Symbole kolorów"), kCtrl + 'K', 0, "Ctrl+K", &T::ActionSymboleExecute, nullptr, &T::symbolsAreOn},
    {N_("Po&większ okno"), kCtrl + vk::kOemPlus, kCtrl + vk::kAdd, "Ctrl++", &T::ActionPowiekszExecute, &T::zoomCanGrow,
     nullptr},
    {N_("Po&mniejsz okno"), kCtrl + vk::kOemMinus, kCtrl + vk::kSubtract, "Ctrl+-", &T::ActionPomniejszExecute,
     &T::zoomCanShrink, nullptr},
    {N_("&O programie"), vk::kF1, 0, "F1", &T::ActionOprogExecute, nullptr, nullptr},
    {N_("&Indeks"), 0, 0, "", &T::Indeks1Click, nullptr, nullptr},
    {N_("&Cofnij ruch"), kCtrl + 'Z', 0, "Ctrl+Z", &T::ActionCofnijruchExecute, &T::undoAvailable, nullptr},
    {N_("Naj&lepsze wyniki"), vk::kF7, 0, "F7", &T::ActionNajlepszewynikiExecute, nullptr, nullptr},
}};

// Indices into kActions.
constexpr int kNowagra = 0, kPrzerwij = 1, kWyjscie = 2, kUstawienia = 3, kKonfiguracja = 4, kDzwiek = 5,
              kPelny = 6, kSymbole = 7, kPowieksz = 8, kPomniejsz = 9, kOprog = 10, kIndeks = 11, kCofnij = 12,
              kNajlepsze = 13;
// Negative, so neither can be mistaken for an index into the table.
constexpr int kSeparator = -1, kNone = -2;

// Unused places must be filled with kNone, because an omitted entry would become 0, which is
// kNowagra. The second menu already uses all eight places.
constexpr std::array<MenuLayout, 3> kMenus = {{
    {N_("&Gra"), {kNowagra, kPrzerwij, kCofnij, kSeparator, kNajlepsze, kSeparator, kWyjscie, kNone}},
    {N_("&Opcje"), {kUstawienia, kKonfiguracja, kSeparator, kDzwiek, kPelny, kSymbole, kPowieksz, kPomniejsz}},
    {N_("&Pomoc"), {kOprog, kIndeks, kNone, kNone, kNone, kNone, kNone, kNone}},
}};

}  // namespace

// The span views a static array, so it stays valid while the program runs.
std::span<const Action> allActions() { return kActions; }

std::span<const MenuLayout> menuLayout() { return kMenus; }

}  // namespace tavo
