// Replaced by the player.
