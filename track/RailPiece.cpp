/*
 * Registers the rail piece component; its data is declared in the header.
 */
#include "track/RailPiece.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(RailPiece);
