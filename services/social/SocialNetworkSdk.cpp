/*
 * Builds the SDK as a graph client from its settings.
 */
#include "services/social/SocialNetworkSdk.h"

#include "services/desktop/GraphSocialNetwork.h"

std::unique_ptr<SocialNetworkSdk> SocialNetworkSdk::Create() { return GraphSocialNetwork::FromSettings(); }
