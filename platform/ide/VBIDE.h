#pragma once
// The development environment's extensibility object model, all in one include.
#include "platform/ide/AddIn.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/CodePane.h"
#include "platform/ide/CommandBars.h"
#include "platform/ide/Enums.h"
#include "platform/ide/Errors.h"
#include "platform/ide/Members.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/ide/VBProject.h"
