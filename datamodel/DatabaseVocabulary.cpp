/*
 * Defines the sword direction words, row i naming direction i.
 */
#include "datamodel/DatabaseVocabulary.h"

const char* const SwordDirectionNames[SWORD_DIRECTION_COUNT + 1] = {"前", "後", "上", "下", ""};
