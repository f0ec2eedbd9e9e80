// The external-document list of a commercial piece: an XML text rooted at `documents`, whose first
// `donnees` element holds the piece's entries and folders.
#pragma once
#include <morielcommuns14/export.h>
#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT DocFich final : public Dispatch<DocFich> {
 public:
  // Carries the origin's list into the destination's, as one new folder:
  //   <dossier name="{sProv} n°{CodeDocOrig}"> the origin's `donnees` children, in order,
  //     <OrigineTrf Type="{TypeDocOrig}" Code="{CodeDocOrig}"/> </dossier>
  // appended to the first `donnees` child of the destination's `documents` root (an empty destination
  // starts as the empty list). DocExtDest receives the merged text, with no declaration and no
  // indentation. Never fails: an empty origin, a text that is not well-formed XML, a missing list
  // or root, or any other trouble leaves DocExtDest exactly as it was. Document type declarations
  // are skipped, never read: no entity is resolved or expanded, and a text that refers to an entity
  // other than the five that XML predefines is refused like one that is not well-formed.
  void FusionneDocExt(const String& DocExtOrig, String& DocExtDest, const String& TypeDocOrig,
                      const String& CodeDocOrig, const String& sProv = u"Document") const noexcept;

  // True for an empty text or one that contains the empty list "<documents><donnees/></documents>"
  // written exactly so; the text is searched, not parsed.
  bool IsChaineDocVide(const String& Chaine) const;

  static const Members& members();
};

}  // namespace MorielCommuns14
