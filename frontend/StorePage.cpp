/*
 * Opens the store page for this game's own identifier, URL-encoded first.
 */
#include "frontend/StorePage.h"

#include <engine/Application.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>

void StorePage::Open() {
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(engine::Application::identifier()));
}
