// What the address asks for, fetched before anything else of the page: the
// program's module and code, and the asked file. index.html starts this as
// a script of its own, which runs as soon as its few imports are in,
// ahead of the rest of the page's modules.
import { askedProgram, fetchAskedFile } from "./address.js";
import { isProgramName, load } from "./program_loader.js";

if (askedProgram !== null && isProgramName(askedProgram)) load(askedProgram);
fetchAskedFile();
